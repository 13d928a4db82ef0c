// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

// What the process itself needs set before anything else of the program runs,
// each step for its reason (ProcessSetup.cpp); made once, first thing.
void SetUpTheProcess();
