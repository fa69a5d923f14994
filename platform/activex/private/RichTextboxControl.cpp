// The rich text control on Linux: a Qt text editor answering the Rich
// Textbox control's dispatch ids. Text, the selection and its character and
// paragraph format, the lock, colours, scroll bars, files and searching
// work on the editor; the properties that have no effect here keep the
// value they were given.
#include "platform/activex/private/OleControlSite.h"
#include "platform/activex/private/RtfText.h"

#include "platform/activex/OleDispatchDriver.h"
#include "platform/activex/OleDispatchException.h"
#include "platform/afx/AtomicFile.h"
#include "platform/afx/File.h"
#include "platform/afxui/private/QtBridge.h"

#include <QFontInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace activex {

namespace {

// File kinds of LoadFile and SaveFile, and the options of Find.
constexpr LONG rtfRTF = 0;
constexpr LONG rtfText = 1;
// The options of Find are bits and may be combined: 6 asks for whole words with matching case.
constexpr LONG rtfWholeWord = 2;
constexpr LONG rtfMatchCase = 4;
constexpr LONG rtfNoHighlight = 8;

// The fixed-pitch Korean faces of the platform are drawn with a fixed-pitch
// Korean face of ours (reports line up their columns with them); the font
// still answers with the face it was given.
constexpr const char* kFixedKorean = "NanumGothicCoding";

// For a fixed-pitch Korean face the family list gets two entries, the face drawn first and the
// face asked for second. FaceOf relies on exactly this shape to give the asked name back.
void SetFace(QFont& f, const QString& sFace)
{
    static const QStringList fixed = {"굴림체", "GulimChe", "돋움체", "DotumChe", "바탕체", "BatangChe", "궁서체", "GungsuhChe"};
    const bool bFixed = fixed.contains(sFace, Qt::CaseInsensitive);
    f.setFamilies(bFixed ? QStringList{kFixedKorean, sFace} : QStringList{sFace});
    f.setFixedPitch(bFixed);
}

QString FaceOf(const QFont& f)
{
    const QStringList families = f.families();
    // Two families led by the substitute are the mark SetFace leaves, so the name the caller gave
    // is the last one.
    if (families.size() == 2 && families.front() == kFixedKorean)
        return families.back();
    return families.isEmpty() ? f.family() : families.front();
}

// A font object (the control's Font property): name, size, bold, italic,
// underline, strike-through by the standard font dispatch ids.
class FontDispatch : public CDispatchBase {
public:
    // Works on a copy of the font: a change made through this object reaches the editor when the
    // object is put back through DISPID_FONT.
    explicit FontDispatch(const QFont& f) : m_font(f) {}
    QFont m_font;
    void Invoke(DISPID dispid, WORD wFlags, std::vector<COleVariant>& args, VARIANT* pResult) override
    {
        const bool bPut = (wFlags & DISPATCH_PROPERTYPUT) != 0;
        switch (dispid) {
        case 0:
            if (bPut)
                SetFace(m_font, afxui::ToQ(Arg(args, 0, VT_BSTR).bstrVal));
            else if (pResult)
                *pResult = COleVariant(afxui::FromQ(FaceOf(m_font)));
            return;
        case 2:
            if (bPut)
                m_font.setPointSizeF(Arg(args, 0, VT_R8).dblVal);
            else if (pResult)
                *pResult = COleVariant(m_font.pointSizeF());
            return;
        case 3: Flag(bPut, args, pResult, &QFont::bold, &QFont::setBold); return;
        case 4: Flag(bPut, args, pResult, &QFont::italic, &QFont::setItalic); return;
        case 5: Flag(bPut, args, pResult, &QFont::underline, &QFont::setUnderline); return;
        case 6: Flag(bPut, args, pResult, &QFont::strikeOut, &QFont::setStrikeOut); return;
        default: ThrowMemberNotFound(dispid);
        }
    }

private:
    // Serves the four truth-valued properties through a getter and setter pair of QFont. A put
    // converts its argument to VT_BOOL first, so a value of the wrong type raises before the font
    // changes.
    void Flag(bool bPut, std::vector<COleVariant>& args, VARIANT* pResult, bool (QFont::*get)() const, void (QFont::*set)(bool))
    {
        if (bPut)
            (m_font.*set)(Arg(args, 0, VT_BOOL).boolVal != 0);
        else if (pResult)
            *pResult = COleVariant::Bool((m_font.*get)());
    }
};

// Red sits in the low byte and blue in the third: pure red is 255, pure blue 0xFF0000. FromColour
// reverses this and ignores the top byte.
COleVariant Colour(const QColor& c) { return COleVariant(static_cast<long>(c.red() | (c.green() << 8) | (c.blue() << 16))); }
QColor FromColour(LONG n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }

// Answers dispatch calls from three places: live editor state, m_bag for values kept by dispatch
// id, and Defaults for ids not yet set. Text and selection positions are those of the editor's
// document, counted from 0 in UTF-16 units, with a line break counting as one.
class RichTextboxControl : public COleControlObject {
public:
    explicit RichTextboxControl(QWidget* pParent)
    {
        m_pEdit = new QTextEdit(pParent);
        m_pEdit->setAcceptRichText(false);
        // The guarded pointer becomes null when the parent deletes the editor, while m_pEdit would
        // dangle. LiveWidget tests the guarded one.
        m_pWidget = m_pEdit;
    }

    // Names without a branch here are skipped. A value that cannot be converted raises, and the
    // properties before it in the list stay applied.
    void LoadProperties(const std::vector<COleControlProperty>& props) override
    {
        for (const COleControlProperty& prop : props) {
            const CString sName = prop.pszName;
            COleVariant v = prop.value;
            if (sName == "FontName") {
                v.ChangeType(VT_BSTR);
                QFont f = m_pEdit->font();
                SetFace(f, afxui::ToQ(v.bstrVal));
                m_pEdit->setFont(f);
                m_pEdit->document()->setDefaultFont(f);
                // The line height is computed from the widget's font, so each change of face or
                // size has to be followed by a new spacing.
                SpaceLines();
            } else if (sName == "FontSize") {
                v.ChangeType(VT_R8);
                QFont f = m_pEdit->font();
                f.setPointSizeF(v.dblVal);
                m_pEdit->setFont(f);
                m_pEdit->document()->setDefaultFont(f);
                SpaceLines();
            } else if (sName == "ScrollBars") {
                v.ChangeType(VT_I4);
                SetScrollBars(v.lVal);
            }
        }
    }

    void Invoke(DISPID dispid, WORD wFlags, std::vector<COleVariant>& args, VARIANT* pResult) override
    {
        // Has to come first, because the handlers below use m_pEdit without a check; it raises
        // when the editor is gone.
        LiveWidget();
        COleVariant result;
        // The method bit wins, so a call flagged as both method and property get goes to Method
        // and does not fall back to Get.
        if (wFlags & DISPATCH_METHOD)
            result = Method(dispid, args);
        else if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
            Put(dispid, args);
        else
            result = Get(dispid, args);
        // Written after the handler has returned, so a call that raises leaves the caller's result
        // alone. A put gives an empty value.
        if (pResult)
            *pResult = result;
    }

private:
    QTextCursor Cursor() const { return m_pEdit->textCursor(); }
    // characterCount includes the document's final paragraph separator: "abc" counts 4 and has
    // length 3.
    int Length() const { return m_pEdit->document()->characterCount() - 1; }

    // The value of a character format over the selection, or Null when it is mixed.
    COleVariant Mixed(const std::function<COleVariant(const QTextCharFormat&)>& fn) const
    {
        QTextCursor c = Cursor();
        const int nStart = c.selectionStart(), nEnd = c.selectionEnd();
        // A cursor of its own, so that stepping through the selection does not move the user's.
        QTextCursor probe(m_pEdit->document());
        probe.setPosition(nStart);
        // charFormat describes the character before the position, so a selection from 3 to 6 is
        // probed at 4, 5 and 6. Without a selection the caret itself is probed and the loop below
        // does not run.
        if (nStart < nEnd)
            probe.setPosition(nStart + 1);
        const COleVariant first = fn(probe.charFormat());
        for (int i = nStart + 2; i <= nEnd; ++i) {
            probe.setPosition(i);
            const COleVariant v = fn(probe.charFormat());
            // dblVal stands for every union member here. That works because a new variant starts
            // with the whole union zeroed, so equal values of a smaller type have equal bytes.
            if (v.vt != first.vt || v.dblVal != first.dblVal || v.bstrVal != first.bstrVal) {
                COleVariant null;
                null.vt = VT_NULL;
                return null;
            }
        }
        return first;
    }
    // fn fills an empty format, so the merge changes the properties it sets and leaves the others
    // as they are, even over a mixed selection.
    void Format(const std::function<void(QTextCharFormat&)>& fn)
    {
        QTextCharFormat f;
        fn(f);
        QTextCursor c = Cursor();
        c.mergeCharFormat(f);
        // c is a copy of the editor's cursor; the editor's own current format is merged too, so
        // that text typed next at a bare caret takes it.
        m_pEdit->mergeCurrentCharFormat(f);
    }
    // Bit 1 allows the horizontal bar and bit 2 the vertical one. Lines wrap at the widget's width
    // unless the horizontal bar is allowed: 2 gives a vertical bar with wrapping, 3 both bars
    // without.
    void SetScrollBars(LONG n)
    {
        m_pEdit->setHorizontalScrollBarPolicy((n & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        m_pEdit->setVerticalScrollBarPolicy((n & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        m_pEdit->setLineWrapMode((n & 1) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
        // Get has no case for id 4 and finds the value here; until the first call it answers with
        // the default.
        m_bag[4] = COleVariant(static_cast<long>(n));
    }
    // Both ends are clamped to the text: with length 10, Select(8, 5) selects 8 to 10. The anchor
    // stays at nStart, so a negative length selects backwards.
    void Select(int nStart, int nLength)
    {
        const int nLen = Length();
        nStart = std::clamp(nStart, 0, nLen);
        QTextCursor c = Cursor();
        c.setPosition(nStart);
        c.setPosition(std::clamp(nStart + nLength, 0, nLen), QTextCursor::KeepAnchor);
        m_pEdit->setTextCursor(c);
    }
    // A CR LF pair becomes one line feed, so that a line break takes one position in the text
    // handed to the editor.
    static QString Plain(const CString& s) { return afxui::ToQ(s).replace("\r\n", "\n"); }

    void SetPlain(const QString& sText)
    {
        m_pEdit->setPlainText(sText);
        // The new text comes with new paragraphs, and setPlainText has cleared the undo history,
        // so the spacing is applied again and normally leaves no undo step.
        SpaceLines();
    }
    // A fixed-pitch Korean face's rows are as tall as its em, which Hangul
    // fills: rows of a report touch, and overlap once hinted at twice the
    // pixels. Every line is at least a sixth of the em taller, about the
    // leading such faces have on the platform (a larger face keeps its own).
    void SpaceLines()
    {
        QTextDocument* pDoc = m_pEdit->document();
        // At 12 pixels the minimum is 14; at 13 it is 15.17, rounded up to 16. As a minimum it
        // lets lines with larger characters grow.
        const double dLine = std::ceil(QFontInfo(m_pEdit->font()).pixelSize() * 7.0 / 6.0);
        // Merging the block format marks the document as modified, so the flag is saved here and
        // put back at the end.
        const bool bModified = pDoc->isModified();
        // The spacing is no edit of the user's: no undo step for it in a fresh document.
        const bool bFresh = pDoc->isUndoRedoEnabled() && pDoc->availableUndoSteps() == 0;
        // Turning undo off clears the undo stack, so it is done when there is nothing to lose.
        // Otherwise the spacing becomes an undo step of its own.
        if (bFresh)
            pDoc->setUndoRedoEnabled(false);
        QTextCursor c(pDoc);
        c.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setLineHeight(dLine, QTextBlockFormat::MinimumHeight);
        c.mergeBlockFormat(format);
        if (bFresh)
            pDoc->setUndoRedoEnabled(true);
        pDoc->setModified(bModified);
    }

    // Replaces the whole text with the file's. A file that cannot be read raises before the text
    // or the stored file name changes.
    void LoadText(const CString& sPath, LONG nKind)
    {
        CString sText;
        try {
            sText = ReadRegularFile(sPath); // a pipe or device is refused, not waited on
        } catch (const CFileException& e) {
            throw COleDispatchException(E_FAIL, CString("Cannot open the file ") + e.what());
        }
        // The content counts as well as the kind: a file loaded as rtfText is still converted when
        // IsRtf recognises it.
        SetPlain(nKind == rtfRTF || IsRtf(sText) ? Plain(RtfToText(sText)) : Plain(sText));
        m_bag[19] = COleVariant(sPath);
    }
    void SaveText(const CString& sPath, LONG nKind)
    {
        const CString sText = afxui::FromQ(m_pEdit->toPlainText());
        // Any kind but rtfText is written as RTF. The conversion is given the plain text and the
        // editor's face, so formats set on parts of the text are not passed on.
        const CString sOut = nKind == rtfText ? sText : TextToRtf(sText, afxui::FromQ(FaceOf(m_pEdit->font())));
        try {
            SaveFileAtomically(sPath, sOut.str());
        } catch (const CFileException& e) {
            throw COleDispatchException(E_FAIL, CString("Cannot write the file ") + e.what());
        }
    }

    // Reads the editor where it holds the property, then m_bag, then Defaults. The formats that go
    // through Mixed give VT_NULL when the selection differs within itself.
    COleVariant Get(DISPID dispid, std::vector<COleVariant>& args)
    {
        switch (dispid) {
        case DISPID_TEXT: return COleVariant(afxui::FromQ(m_pEdit->toPlainText()));
        case 10: return COleVariant(TextToRtf(afxui::FromQ(m_pEdit->toPlainText()), afxui::FromQ(FaceOf(m_pEdit->font()))));
        // Qt separates paragraphs in a selection with U+2029; callers get line feeds, as in the
        // full text.
        case 11: return COleVariant(TextToRtf(afxui::FromQ(Cursor().selectedText().replace(QChar(0x2029), '\n')), afxui::FromQ(FaceOf(m_pEdit->font()))));
        case 9: return COleVariant(afxui::FromQ(Cursor().selectedText().replace(QChar(0x2029), '\n')));
        case 8: return COleVariant(static_cast<long>(Cursor().selectionStart()));
        case 5: return COleVariant(static_cast<long>(Cursor().selectionEnd() - Cursor().selectionStart()));
        // Weights from QFont::Bold upwards count as bold, though a put writes exactly Bold or
        // Normal.
        case 24: return Mixed([](const QTextCharFormat& f) { return COleVariant::Bool(f.fontWeight() >= QFont::Bold); });
        case 25: return Mixed([](const QTextCharFormat& f) { return COleVariant::Bool(f.fontItalic()); });
        case 26: return Mixed([](const QTextCharFormat& f) { return COleVariant::Bool(f.fontStrikeOut()); });
        case 27: return Mixed([](const QTextCharFormat& f) { return COleVariant::Bool(f.fontUnderline()); });
        case 13: return Mixed([this](const QTextCharFormat& f) {
            // A character without a colour of its own is drawn in the palette's text colour, so
            // that is the answer.
            return Colour(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : m_pEdit->palette().text().color());
        });
        case 14: return Mixed([this](const QTextCharFormat& f) {
            const QStringList families = f.fontFamilies().toStringList();
            return COleVariant(afxui::FromQ(families.isEmpty() ? FaceOf(m_pEdit->font()) : families.front()));
        });
        case 15: return Mixed([this](const QTextCharFormat& f) {
            // fontPointSize is 0 when the characters carry no size of their own; the widget's font
            // then decides.
            return COleVariant(static_cast<float>(f.fontPointSize() > 0 ? f.fontPointSize() : m_pEdit->font().pointSizeF()));
        });
        case 28: {
            // Taken from the paragraph of the caret alone, so a selection over paragraphs with
            // different alignment does not give VT_NULL.
            const Qt::Alignment a = Cursor().blockFormat().alignment();
            return COleVariant(static_cast<long>((a & Qt::AlignRight) ? 1 : (a & Qt::AlignHCenter) ? 2 : 0), VT_I2);
        }
        case 22: return COleVariant::Bool(m_pEdit->isReadOnly());
        case DISPID_ENABLED: return COleVariant::Bool(m_pEdit->isEnabled());
        case DISPID_BACKCOLOR: {
            COleVariant v = Colour(m_pEdit->palette().base().color());
            // Colour makes a VT_I4 of at most 0xFFFFFF, which is never negative, so this
            // conversion cannot fail.
            v.ChangeType(VT_UI4);
            return v;
        }
        // The mask keeps 31 bits, so the handle fits a VT_I4 and is not negative; a larger window
        // id would lose its upper bits.
        case DISPID_HWND: return COleVariant(static_cast<long>(m_pEdit->winId() & 0x7FFFFFFF));
        case DISPID_FONT: {
            // The object starts with one reference and the variant adds a second. The Release
            // below gives up the first, leaving the result as sole owner.
            IDispatch* pFont = new FontDispatch(m_pEdit->font());
            COleVariant v(pFont);
            pFont->Release(); // the variant holds it now
            return v;
        }
        case 42: {
            COleVariant v;
            v.vt = VT_DISPATCH;
            v.pdispVal = nullptr;
            return v;
        }
        case 40: {
            // The argument is the tab's index; an index that was never set answers 0.
            const short nTab = static_cast<short>(Arg(args, 0, VT_I2).iVal);
            const auto it = m_tabs.find(nTab);
            return it == m_tabs.end() ? COleVariant(0.0f) : it->second;
        }
        default: {
            // A stored value goes before the default, and an id found in neither raises.
            const auto it = m_bag.find(dispid);
            if (it != m_bag.end())
                return it->second;
            const auto def = Defaults().find(dispid);
            if (def == Defaults().end())
                ThrowMemberNotFound(dispid);
            return def->second;
        }
        }
    }

    void Put(DISPID dispid, std::vector<COleVariant>& args)
    {
        // Id 40 may bring an index before the value; the other properties take exactly one
        // argument.
        CheckArgs(args, 1, dispid == 40 ? 2 : 1);
        const COleVariant& v = args.back();
        switch (dispid) {
        case DISPID_TEXT: SetPlain(Plain(Arg(args, 0, VT_BSTR).bstrVal)); return;
        // Accepts RTF or plain text, told apart by content; RTF is reduced to its text before it
        // goes in.
        case 10: SetPlain(Plain(RtfOrText(Arg(args, 0, VT_BSTR).bstrVal))); return;
        case 11: Cursor().insertText(Plain(RtfOrText(Arg(args, 0, VT_BSTR).bstrVal))); return;
        case 9: {
            QTextCursor c = Cursor();
            // Replaces the selection, or inserts at the caret when there is none. Setting the
            // cursor back leaves the caret after the new text.
            c.insertText(Plain(Arg(args, 0, VT_BSTR).bstrVal));
            m_pEdit->setTextCursor(c);
            return;
        }
        // Setting the start drops the selection, so a caller sets the start first and the length
        // (id 5) after it.
        case 8: Select(Arg(args, 0, VT_I4).lVal, 0); return;
        case 5: Select(Cursor().selectionStart(), Arg(args, 0, VT_I4).lVal); return;
        case 24: { const bool b = Arg(args, 0, VT_BOOL).boolVal; Format([b](QTextCharFormat& f) { f.setFontWeight(b ? QFont::Bold : QFont::Normal); }); return; }
        case 25: { const bool b = Arg(args, 0, VT_BOOL).boolVal; Format([b](QTextCharFormat& f) { f.setFontItalic(b); }); return; }
        case 26: { const bool b = Arg(args, 0, VT_BOOL).boolVal; Format([b](QTextCharFormat& f) { f.setFontStrikeOut(b); }); return; }
        case 27: { const bool b = Arg(args, 0, VT_BOOL).boolVal; Format([b](QTextCharFormat& f) { f.setFontUnderline(b); }); return; }
        case 13: { const QColor c = FromColour(Arg(args, 0, VT_I4).lVal); Format([c](QTextCharFormat& f) { f.setForeground(c); }); return; }
        case 14: { const QString s = afxui::ToQ(Arg(args, 0, VT_BSTR).bstrVal); Format([s](QTextCharFormat& f) { f.setFontFamilies({s}); }); return; }
        case 15: {
            const double d = Arg(args, 0, VT_R8).dblVal;
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too.
            if (!(d > 0 && d <= 1638))
                throw COleDispatchException(E_FAIL, "Invalid font size");
            Format([d](QTextCharFormat& f) { f.setFontPointSize(d); });
            return;
        }
        case 28: {
            const LONG n = Arg(args, 0, VT_I4).lVal;
            if (n < 0 || n > 2)
                throw COleDispatchException(E_FAIL, "Invalid alignment");
            m_pEdit->setAlignment(n == 1 ? Qt::AlignRight : n == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
            return;
        }
        case 22: m_pEdit->setReadOnly(Arg(args, 0, VT_BOOL).boolVal != 0); return;
        case DISPID_ENABLED: m_pEdit->setEnabled(Arg(args, 0, VT_BOOL).boolVal != 0); return;
        case DISPID_BACKCOLOR: {
            QPalette p = m_pEdit->palette();
            p.setColor(QPalette::Base, FromColour(static_cast<LONG>(Arg(args, 0, VT_UI4).ulVal)));
            m_pEdit->setPalette(p);
            return;
        }
        case 4: SetScrollBars(Arg(args, 0, VT_I4).lVal); return;
        // Setting the file name loads the file. LoadText stores the name once that has worked.
        case 19: LoadText(Arg(args, 0, VT_BSTR).bstrVal, rtfRTF); return;
        case DISPID_FONT: {
            // FALSE, because the caller's argument owns the reference and outlives this call;
            // releasing it here would take one too many.
            COleDispatchDriver font(Arg(args, 0, VT_DISPATCH).pdispVal, FALSE);
            QFont f = m_pEdit->font();
            // All four values are read and converted before the editor is touched, so an error
            // from the font object leaves the old font in place. Underline and strike-through are
            // not taken over.
            COleVariant name = font.GetProperty(0), size = font.GetProperty(2), bold = font.GetProperty(3), italic = font.GetProperty(4);
            name.ChangeType(VT_BSTR);
            size.ChangeType(VT_R8);
            bold.ChangeType(VT_BOOL);
            italic.ChangeType(VT_BOOL);
            SetFace(f, afxui::ToQ(name.bstrVal));
            if (size.dblVal > 0)
                f.setPointSizeF(size.dblVal);
            f.setBold(bold.boolVal != 0);
            f.setItalic(italic.boolVal != 0);
            m_pEdit->setFont(f);
            m_pEdit->document()->setDefaultFont(f);
            SpaceLines();
            return;
        }
        case 40: m_tabs[static_cast<short>(Arg(args, 0, VT_I2).iVal)] = v; return;
        case DISPID_HWND:
        case 42:
            throw COleDispatchException(E_FAIL, "The property is read-only");
        default: {
            const auto def = Defaults().find(dispid);
            if (def == Defaults().end())
                ThrowMemberNotFound(dispid);
            COleVariant value = v;
            // The default's type decides how a value is stored: "100" put to id 12 is kept as the
            // VT_I4 100. Ids whose default is a dispatch pointer keep the value as it came.
            if (def->second.vt != VT_DISPATCH && def->second.vt != VT_EMPTY)
                value.ChangeType(def->second.vt);
            m_bag[dispid] = value;
        }
        }
    }

    COleVariant Method(DISPID dispid, std::vector<COleVariant>& args)
    {
        // An argument left out, marked as missing or empty gives the default. Without the test for
        // empty, ChangeType would turn it into 0, and an empty end for Find would mean position 0
        // instead of the end of the text.
        auto optLong = [&](size_t i, LONG nDefault) {
            return i < args.size() && !args[i].IsMissing() && args[i].vt != VT_EMPTY ? Arg(args, i, VT_I4).lVal : nDefault;
        };
        auto optBool = [&](size_t i, bool bDefault) {
            return i < args.size() && !args[i].IsMissing() && args[i].vt != VT_EMPTY ? Arg(args, i, VT_BOOL).boolVal != 0 : bDefault;
        };
        switch (dispid) {
        case 34: { // Find
            CheckArgs(args, 1, 4);
            const QString s = afxui::ToQ(Arg(args, 0, VT_BSTR).bstrVal);
            const LONG nStart = optLong(1, 0), nEnd = optLong(2, Length()), nOptions = optLong(3, 0);
            QTextDocument::FindFlags flags;
            if (nOptions & rtfWholeWord)
                flags |= QTextDocument::FindWholeWords;
            if (nOptions & rtfMatchCase)
                flags |= QTextDocument::FindCaseSensitively;
            QTextCursor from(m_pEdit->document());
            from.setPosition(std::clamp<int>(nStart, 0, Length()));
            const QTextCursor found = s.isEmpty() ? QTextCursor() : m_pEdit->document()->find(s, from, flags);
            // The match has to end by nEnd: in "one two", searching "two" with end 6 gives -1,
            // since the match runs from 4 to 7. Testing the first match is enough, as later ones
            // end later.
            if (found.isNull() || found.selectionEnd() > nEnd)
                return COleVariant(-1L);
            if (!(nOptions & rtfNoHighlight))
                m_pEdit->setTextCursor(found);
            return COleVariant(static_cast<long>(found.selectionStart()));
        }
        case 33: { // GetLineFromChar
            CheckArgs(args, 1, 1);
            const LONG n = Arg(args, 0, VT_I4).lVal;
            // Counts paragraphs from 0, so the extra rows of a wrapped line do not count. A
            // position past the end gives the last paragraph.
            const QTextBlock b = m_pEdit->document()->findBlock(std::clamp<int>(n, 0, Length()));
            return COleVariant(static_cast<long>(b.blockNumber()));
        }
        case 37: CheckArgs(args, 1, 2); LoadText(Arg(args, 0, VT_BSTR).bstrVal, optLong(1, rtfRTF)); return {};
        case 38: CheckArgs(args, 1, 2); SaveText(Arg(args, 0, VT_BSTR).bstrVal, optLong(1, rtfRTF)); return {};
        case 35:   // Span
        case 36: { // UpTo
            CheckArgs(args, 1, 3);
            const QString sSet = afxui::ToQ(Arg(args, 0, VT_BSTR).bstrVal);
            const bool bForward = optBool(1, true), bNegate = optBool(2, false);
            // Span runs while characters are in the set and UpTo while they are not; bNegate swaps
            // the two.
            const bool bWhileIn = (dispid == 35) != bNegate;
            const QString sText = m_pEdit->toPlainText();
            QTextCursor c = Cursor();
            // The end facing the direction of travel moves and the other stays, so an existing
            // selection grows. In "abc123" with the caret at 0, Span over "abc" stops at 3 and
            // selects 0 to 3.
            int nAnchor = bForward ? c.selectionStart() : c.selectionEnd();
            int nPos = bForward ? c.selectionEnd() : c.selectionStart();
            while (bForward ? nPos < sText.size() : nPos > 0) {
                // Going backwards, the character to test lies before the position, hence nPos - 1;
                // the loop ends at 0 before that could go negative.
                const QChar ch = sText[bForward ? nPos : nPos - 1];
                if (sSet.contains(ch) != bWhileIn)
                    break;
                nPos += bForward ? 1 : -1;
            }
            c.setPosition(nAnchor);
            c.setPosition(nPos, QTextCursor::KeepAnchor);
            m_pEdit->setTextCursor(c);
            return {};
        }
        case DISPID_REFRESH: m_pEdit->viewport()->update(); return {};
        case 1552: return {}; // OLEDrag: nothing to drag between programs here
        case 39: throw COleDispatchException(E_NOTIMPL, "Printing to a device context is not available");
        default: ThrowMemberNotFound(dispid);
        }
    }

    static CString RtfOrText(const CString& s) { return IsRtf(s) ? RtfToText(s) : s; }

    // Gives the answer for an id not yet set, and also decides which ids the default branch of Put
    // accepts and as what type. A new property without an effect on the editor needs an entry
    // here.
    static const std::map<DISPID, COleVariant>& Defaults()
    {
        static const std::map<DISPID, COleVariant> defaults = {
            {29, COleVariant(1L)},    // Appearance: 3D
            {23, COleVariant(1L)},    // BorderStyle: fixed single
            {30, COleVariant(0.0f)},  // BulletIndent
            {7, COleVariant::Bool(FALSE)}, // DisableNoScroll
            {2, COleVariant::Bool(TRUE)},  // HideSelection
            {12, COleVariant(0L)},    // MaxLength: no limit
            {6, COleVariant(static_cast<IDispatch*>(nullptr))}, // MouseIcon
            {1, COleVariant(0L)},     // MousePointer: default
            {3, COleVariant::Bool(TRUE)},  // MultiLine
            {32, COleVariant(0.0f)},  // RightMargin
            {4, COleVariant(3L)},     // ScrollBars: both
            {31, COleVariant::Bool(FALSE)}, // SelBullet
            {16, COleVariant(0L)},    // SelCharOffset
            {18, COleVariant(0L)},    // SelHangingIndent
            {17, COleVariant(0L)},    // SelIndent
            {48, COleVariant::Bool(FALSE)}, // SelProtected
            {21, COleVariant(0L)},    // SelRightIndent
            {20, COleVariant(0L)},    // SelTabCount
            {19, COleVariant("")},    // FileName
            {43, COleVariant::Bool(TRUE)},  // AutoVerbMenu
            {1550, COleVariant(0L)},  // OLEDragMode: manual
            {1551, COleVariant(0L)},  // OLEDropMode: none
        };
        return defaults;
    }

    // Owned by its parent widget, not by this object; valid as long as LiveWidget succeeds.
    QTextEdit* m_pEdit;
    // Values put by dispatch id, including the scroll bars (4) and file name (19) that their
    // setters record for Get.
    std::map<DISPID, COleVariant> m_bag;
    // The values of id 40 by index, stored in the type the caller passed.
    std::map<short, COleVariant> m_tabs;
};

// Runs during static initialisation and makes the class creatable by this id. The factory's object
// starts with one reference, which goes to whoever asked for it.
const ControlClassRegistration s_richText("{3B7C8860-D78F-101B-B9B5-04021C009402}",
                                          [](QWidget* pParent) { return new RichTextboxControl(pParent); });

} // namespace

} // namespace activex
