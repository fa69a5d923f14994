#include "settings/ui/PrgOptPage.h"

#include "platform/afx/WinApp.h"
#include "platform/afxui/DataExchange.h"
#include "platform/afxui/MessageBox.h"
#include "resources/resource.h"
#include "settings/EnvRegist.h"

KIVRA_IMPLEMENT_DYNCREATE(CPrgOptPage, CPropertyPage)

// OnPropertyChanged is deliberately not in the table: the page answers no
// property-change message of its own.
const AFX_MSGMAP* CPrgOptPage::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CPropertyPage::GetThisMessageMap(), {});
    return &map;
}

const AFX_MSGMAP* CPrgOptPage::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// Where a row's value lives.
enum class Source { Folder, ListInt, Number, Profile, Editor };

struct Row {
    const char* pszCaption;
    int nSwitch;
    Source source;
    int nWhich;            // the ENVLISTSTR or ENVLISTCFG member
    const char* pszExtra;  // the choices of a list, the value name of a profile row, a folder's default
};

constexpr const char kSectionSettings[] = "Settings";
constexpr const char kFontFolderDefault[] = "C:\\Program Files\\AutoCAD R14\\FONTS";
constexpr const char kYesNo[] = "사용안함!사용";

using E = CEnvRegist;

// The rows in display order.
const Row g_rows[CPrgOptPage::kRowSwitchCount] = {
    {"실행 폴더", 1, Source::Folder, E::STR_FIXEDDIRECTORY, nullptr},
    {"작업 폴더", 0, Source::Folder, E::STR_WORKDIRECTORY, nullptr},
    {"폰트 폴더", 2, Source::Folder, E::STR_FONTDIRECTORY, kFontFolderDefault},
    {"SHX 폰트 사용", 3, Source::ListInt, E::CFG_USESHX, kYesNo},
    {"+자 커서 각도 (Degree)", 4, Source::Number, E::CFG_CROSSCURSORANGLE, nullptr},
    {"+자 커서 길이(%)", 5, Source::Number, E::CFG_CROSSCURSORLEN, nullptr},
    {"이동박스 툴팁사용", 6, Source::ListInt, E::CFG_MOVEBOXTOOLTIP, kYesNo},
    {"AVI 캡쳐 영역", 7, Source::ListInt, E::CFG_AVIBORDER, kYesNo},
    {"프로그레스 다이얼로그 사용", 8, Source::ListInt, E::CFG_PROGRESSDLG, kYesNo},
    {"페이지 탭 라인수", 9, Source::ListInt, E::CFG_MULTILINETAB, "단일라인!여러라인"},
    {"입력 화면 선형", 10, Source::ListInt, E::CFG_INPUTDOMROTATE, "회전안함!수평으로 회전"},
    {"업그레이드 자동체크", 11, Source::ListInt, E::CFG_CHECKVERSION,
     "실행시및 일정시간마다 체크!실행시마다 체크!매일 한번 체크!일주일에 한번 체크!한달에 한번 체크!체크안함"},
    {"Sap2000 설치경로", 12, Source::Profile, 0, "Sap2000Directory"},
    {"MIDAS Civil 설치경로", 13, Source::Profile, 0, "MIDAS Civil Directory"},
    {"기본 Editor 설정", 14, Source::Editor, 0, "Editor"},
};

constexpr int kRowHeight = 19;
constexpr int kCaptionWidth = 170;
constexpr int kValueWidth = 200;
// With more rows than this the grid fills its window.
constexpr int kExpandAfterRows = 13;
constexpr const char kEditorFilter[] = "Exe File(*.exe)|*.exe||";

CString ProfileText(const char* pszEntry)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetProfileString(kSectionSettings, pszEntry, nullptr) : CString();
}

void WriteProfileText(const char* pszEntry, const CString& sValue)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileString(kSectionSettings, pszEntry, sValue);
}

} // namespace

CPrgOptPage::CPrgOptPage() : CPropertyPage(IDD), m_Grid(0, 0, 0, 0)
{
    for (int& b : m_bShowRow)
        b = 1;
}

CPrgOptPage::~CPrgOptPage()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CPrgOptPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_GRID_PRGOPT, m_Grid);
}

long CPrgOptPage::GetRowCount()
{
    long n = 0;
    for (int b : m_bShowRow)
        if (b != 0)
            ++n;
    return n;
}

BOOL CPrgOptPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    const int nRows = static_cast<int>(GetRowCount());
    m_Grid.SetRowCount(nRows, 1);
    m_Grid.SetColumnCount(2, 1);
    for (int r = 0; r < nRows; ++r)
        m_Grid.SetRowHeight(r, kRowHeight);
    m_Grid.SetColumnWidth(0, kCaptionWidth);
    m_Grid.SetColumnWidth(1, kValueWidth);
    m_Grid.SetFixedColumnCount(1);

    const CEnvRegist env;
    int r = 0;
    for (const Row& row : g_rows) {
        if (m_bShowRow[row.nSwitch] == 0)
            continue;
        if (row.source == Source::Editor)
            m_Grid.SetInitFileDlgText(kEditorFilter);
        m_Grid.SetTextMatrix(r, 0, row.pszCaption, 0, 0);
        switch (row.source) {
        case Source::Folder:
            m_Grid.SetTextMatrix(r, 1, env.LoadEnvStr(static_cast<E::ENVLISTSTR>(row.nWhich), row.pszExtra), 0, 0);
            m_Grid.SetCellType(r, 1, GVCT_FOLDER);
            break;
        case Source::ListInt:
            // The grid chooses among a cell's own choices only once the cell is a list.
            m_Grid.SetCellType(r, 1, GVCT_OWNLIST);
            m_Grid.SetComboString(r, 1, row.pszExtra);
            m_Grid.SetTextMatrixByComboIndex(r, 1, env.LoadEnvInt(static_cast<E::ENVLISTCFG>(row.nWhich), nullptr));
            break;
        case Source::Number: {
            const double dValue = env.LoadEnvDouble(static_cast<E::ENVLISTCFG>(row.nWhich));
            CString sShown;
            sShown.Format("%.0f", dValue);
            m_Grid.SetTextMatrixNumber(r, 1, dValue, sShown);
            m_Grid.SetCellType(r, 1, GVCT_NUMBER);
            break;
        }
        case Source::Profile:
            m_Grid.SetTextMatrix(r, 1, ProfileText(row.pszExtra), 0, 0);
            m_Grid.SetCellType(r, 1, GVCT_FOLDER);
            break;
        case Source::Editor: {
            CString sEditor = ProfileText(row.pszExtra);
            if (sEditor.IsEmpty())
                sEditor = env.LoadEnvStr(E::STR_FIXEDDIRECTORY, nullptr);
            m_Grid.SetTextMatrix(r, 1, sEditor, 0, 0);
            m_Grid.SetCellType(r, 1, GVCT_FILE);
            break;
        }
        }
        ++r;
    }
    m_bGridBuilt = true;

    m_Grid.SetRedraw(TRUE, TRUE);
    if (r > kExpandAfterRows)
        m_Grid.ExpandToFit();
    return TRUE;
}

void CPrgOptPage::SaveData()
{
    // A grid never built from the settings holds nothing to save, and
    // saving it would blank every value.
    if (!m_bGridBuilt)
        return;
    const CEnvRegist env;
    env.SaveEnvInt(E::CFG_SETPRGOPT, 1);
    int r = 0;
    for (const Row& row : g_rows) {
        if (m_bShowRow[row.nSwitch] == 0)
            continue;
        if (r >= m_Grid.GetRowCount())
            break;
        const CString sText = m_Grid.GetTextMatrix(r, 1);
        switch (row.source) {
        case Source::Folder:
            env.SaveEnvStr(static_cast<E::ENVLISTSTR>(row.nWhich), sText);
            break;
        case Source::ListInt: {
            // A stored index the list does not offer shows no choice; unless
            // the user picks one, the stored value stays as it was.
            const int nIndex = m_Grid.GetComboIndex(r, 1);
            if (nIndex >= 0)
                env.SaveEnvInt(static_cast<E::ENVLISTCFG>(row.nWhich), nIndex);
            break;
        }
        case Source::Number: {
            // Left as shown ("%.0f"), the exact value read (12.5 stays 12.5).
            double dValue = 0.0;
            if (!m_Grid.GetFilledNumber(r, 1, dValue))
                dValue = CEnvRegist::ParseDouble(sText);
            env.SaveEnvDouble(static_cast<E::ENVLISTCFG>(row.nWhich), dValue);
            break;
        }
        case Source::Profile:
        case Source::Editor:
            WriteProfileText(row.pszExtra, sText);
            break;
        }
        ++r;
    }
}

void CPrgOptPage::OnOK()
{
    if (!m_bApplying)
        SaveData();
    CPropertyPage::OnOK();
}

BOOL CPrgOptPage::OnApply()
{
    SaveData();
    m_bApplying = true;
    const BOOL bResult = CPropertyPage::OnApply();
    m_bApplying = false;
    return bResult;
}

BOOL CPrgOptPage::OnKillActive()
{
    // As a number edit of the framework refuses to be left: the user is told
    // why, and the cell is back in edit with what was typed.
    if (m_Grid.GetSafeHwnd() && m_Grid.HasRefusedEdit()) {
        AfxMessageBox(g_szParseRealMessage, MB_OK | MB_ICONWARNING);
        m_Grid.ShowRefusedEdit();
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CPrgOptPage::OnDestroy()
{
    CPropertyPage::OnDestroy();
}

LRESULT CPrgOptPage::OnPropertyChanged(WPARAM, LPARAM) { return 1; }
