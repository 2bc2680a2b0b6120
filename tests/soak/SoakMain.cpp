// SPDX-License-Identifier: GPL-3.0-or-later
// SoakMain.cpp: runs the window soak's tests inside one offscreen application.
#include "desktop/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // CTest sets the offscreen platform; so does this, for a run by hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Closing a test's window must not end the application under the tests that follow.
    QApplication::setQuitOnLastWindowClosed(false);
    SetApplicationTitle(ApplicationTitleFromPath(QCoreApplication::applicationFilePath()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
