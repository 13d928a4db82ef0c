// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "frame/app/Application.h"

#include <gtest/gtest.h>

// A test of a program's own window: each test has an application object of its
// own, so the windows that CreateForm makes go away with the test.
class ProgramTest : public testing::Test {
protected:
    TApplication application_{"Test", ShowRequest::Normal};
};
