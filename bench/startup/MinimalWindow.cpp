// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// The yardstick for start-up: the smallest Qt window of the same client size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(214, 162);
    window.setWindowTitle(QStringLiteral("Form1"));
    window.show();
    return QApplication::exec();
}
