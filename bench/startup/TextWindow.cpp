// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// The yardstick for the cost of text: the minimal window with one captioned button,
// so that start-up includes the font database, as any window that shows text does.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(214, 162);
    window.setWindowTitle(QStringLiteral("Form1"));
    QPushButton button(QStringLiteral("Button1"), &window);
    button.setGeometry(8, 8, 75, 25);
    window.show();
    return QApplication::exec();
}
