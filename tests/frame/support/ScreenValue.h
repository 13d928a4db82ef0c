// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// One of the screen's values (the start-up resolution, the primary monitor), for one test.
template <class T>
class ScreenValue {
public:
    ScreenValue(T& value, T changed) : value_(value), saved_(value) { value_ = changed; }
    ~ScreenValue() { value_ = saved_; }
    ScreenValue(const ScreenValue&) = delete;
    ScreenValue& operator=(const ScreenValue&) = delete;

private:
    T& value_;
    T saved_;
};
