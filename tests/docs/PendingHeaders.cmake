# Public headers whose members are not all documented yet. api_docs lets their
# warnings pass (it counts them) and fails on any other header's, and on a header
# of this list that has none left: take it off then.
set(KIVRA_DOCS_PENDING
  drawings/DxfChecker.h
  drawings/DxfDrawingScan.h
  drawings/DxfMigrationPlan.h
  drawings/DxfMigrator.h
  drawings/DxfStandard.h
  platform/activex/Dispatch.h
  platform/activex/OleControlWnd.h
  platform/activex/OleDispatchDriver.h
  platform/activex/OleDispatchException.h
  platform/activex/OleTypes.h
  platform/activex/OleVariant.h
  platform/afx/AtomicFile.h
  platform/afx/ProfileStore.h
  platform/afxui/BitmapTemplate.h
  platform/afxui/DialogTemplate.h
  platform/afxui/FontEnum.h
  platform/afxui/Menu.h
  platform/afxui/MessageMap.h
  platform/afxui/WinTypes.h
  platform/dxf/DxfCodePage.h
  platform/dxf/DxfException.h
  platform/dxf/DxfPair.h
  platform/dxf/DxfPairReader.h
  platform/dxf/DxfPairWriter.h
  platform/dxf/DxfSectionWalker.h
  platform/grid/GridCtrl.h
  platform/kresta_view/KrestaView.h
  platform/markup/MarkupStatic.h
  platform/markup/ResourceManager.h
)
