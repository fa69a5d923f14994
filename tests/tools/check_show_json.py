"""kivra-opt show --json: the documented keys in their order, for every program type."""
import json
import subprocess
import sys

opt = sys.argv[1]
STORE_KEYS = ["m_nDrwOption", "m_nShopType", "m_bLoaded", "m_bUseStrcCode", "m_lstLayer", "m_lstLayerGen",
              "m_lstLayerAss", "m_lstLayerSin", "m_arrFontShx", "m_arrFontBig", "m_arrStyleName", "m_dDimExo",
              "m_dDimVLen", "m_dDimLevelDis", "m_dDimExe", "m_dArrowHeadSize", "m_dDimTvp", "m_dRebarMarkSize",
              "m_dRebarMarkRadius", "m_dRebarMarkLength", "m_nDimDotValue", "m_DimSetGen", "m_DimSetAss",
              "m_DimSetSin", "m_nJewonType", "m_nJewonFlag", "m_dLTScale", "m_PenData", "m_sLayerPrefix",
              "m_dScaleText", "CProgramSettingMng"]
LAYER_KEYS = ["m_nIndex", "m_sType", "m_sName", "m_sFontStyle", "m_nTextColor", "m_nLineColor", "m_dTextHeight",
              "m_nLineType", "m_dWidthFactor", "m_nReserved", "m_bShow", "m_nLineWeight"]
DIMSET_KEYS = ["dExoTB", "dExoLR", "dVLenTB", "dVLenLR", "dLevelDisTB", "dLevelDisLR", "dExeTB", "dExeLR",
               "dArrowHeadSizeTB", "dArrowHeadSizeLR", "dTvpTB", "dTvpLR", "nDimDotValue", "nUnit"]
ROWS = {0: (36, 0), 1: (55, 0), 2: (55, 0), 3: (23, 0), 4: (0, 22), 5: (64, 0)}

for ptype, (rows, shop) in ROWS.items():
    text = subprocess.run([opt, "show", "--program", str(ptype), "--json"], check=True, capture_output=True,
                          text=True).stdout
    store = json.loads(text, object_pairs_hook=lambda pairs: dict(pairs))
    assert list(store) == STORE_KEYS, list(store)
    assert store["m_nDrwOption"] == ptype
    assert store["m_bLoaded"] is False
    assert len(store["m_lstLayer"]) == rows and len(store["m_lstLayerSin"]) == shop
    for row in store["m_lstLayer"] + store["m_lstLayerGen"]:
        assert list(row) == LAYER_KEYS, list(row)
        assert row["m_bShow"] is True
    assert list(store["m_DimSetGen"]) == DIMSET_KEYS
    assert len(store["m_PenData"]) == 255
    assert list(store["m_PenData"][0]) == ["nReserved1", "nReserved2", "nReserved3", "dWidth"]
    assert list(store["CProgramSettingMng"]) == ["m_bUseAtSymbol", "m_nUseJewonComma", "m_bUseComma",
                                                 "m_bKivraTypeComma"]
    # Shortest round-trip numbers: whole values without a fraction.
    assert '"dWidth":0.09}' in text and '"m_dRebarMarkLength": 100,' in text
    assert '"m_dLTScale": 5.5' in text
print("ok")
