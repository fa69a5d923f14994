#pragma once
// The one way the tests save a picture for a person to look at: into
// "screenshots/" of the test's working folder, after checking that there is
// something to look at (not empty, not one colour all over: a window that
// painted nothing fails here rather than in someone's eyes).
#include "platform/afxui/Wnd.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

inline void SaveScreenshot(const QImage& img, const char* pszName)
{
    ASSERT_FALSE(img.isNull()) << pszName;
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    bool bOneColour = true;
    for (int y = 0; y < rgb.height() && bOneColour; ++y)
        for (int x = 0; x < rgb.width() && bOneColour; ++x)
            bOneColour = rgb.pixel(x, y) == rgb.pixel(0, 0);
    EXPECT_FALSE(bOneColour) << pszName << " is one colour all over";
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save(QStringLiteral("screenshots/") + QString::fromUtf8(pszName))) << pszName;
}

inline void SaveScreenshot(const QWidget* pWidget, const char* pszName)
{
    ASSERT_NE(pWidget, nullptr) << pszName;
    SaveScreenshot(const_cast<QWidget*>(pWidget)->grab().toImage(), pszName);
}

// A window of the window layer: "layer-page-kivra.png".
inline void SaveScreenshot(const CWnd* pWnd, const char* pszName)
{
    ASSERT_NE(pWnd, nullptr) << pszName;
    SaveScreenshot(static_cast<const QWidget*>(pWnd->GetSafeHwnd()), pszName);
}
