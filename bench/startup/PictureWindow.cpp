// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// The yardstick for Vistrel: the same window written as a plain Qt Widgets program,
// a captioned button and a stretched picture loaded from a BMP resource.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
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
    QLabel picture(&window);
    picture.setGeometry(10, 40, 138, 110);
    picture.setScaledContents(true);
    picture.setPixmap(QPixmap(QStringLiteral(":/MyImage_1.bmp")));
    window.show();
    return QApplication::exec();
}
