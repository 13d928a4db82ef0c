#pragma once

#include <QString>
#include <string>
#include <string_view>

// The application title: the program file's name without folder, cut before its
// first ".", the first character kept and the rest in lower case.
std::string ApplicationTitle(std::string_view programFileName);

// Appends "." when the text's last character comes after "." in code order.
QString WithClosingPeriod(const QString& text);
