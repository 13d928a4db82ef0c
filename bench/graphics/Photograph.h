// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "Fixtures.h"

// The embedded photograph where it exists, else one of the same shape and coding.
const Bytes& Photograph();
// Says which of the two it is.
const char* PhotographSource();
