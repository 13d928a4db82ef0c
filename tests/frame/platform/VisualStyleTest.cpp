// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/platform/VisualStyle.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::string Manifest(const std::string& dependency)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="*"/>
)" + dependency + R"(
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security><requestedPrivileges><requestedExecutionLevel level="asInvoker" uiAccess="false"/></requestedPrivileges></security>
  </trustInfo>
</assembly>)";
}

std::string Dependency(const std::string& name, const std::string& version)
{
    // A raw string ends at the first parenthesis followed by a quote, so the quote before that
    // parenthesis still belongs to the XML and opens the attribute's value. The next piece begins
    // with the quote that closes it.
    return R"(  <dependency><dependentAssembly>
    <assemblyIdentity type="win32" name=")" + name + R"(" version=")" + version +
           R"(" processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
  </dependentAssembly></dependency>)";
}

TEST(DeclaresCurrentControlStyle, OnlyForADependencyOnVersionSixOfTheCommonControls)
{
    struct Case {
        const char* name;
        std::string manifest;
        bool current;
    };
    // Each manifest names the assembly as its own identity, which must not count.
    const std::array<Case, 5> cases{{
        {"version 6", Manifest(Dependency("Microsoft.Windows.Common-Controls", "6.0.0.0")), true},
        {"no dependency", Manifest(""), false},
        {"version 5", Manifest(Dependency("Microsoft.Windows.Common-Controls", "5.82.0.0")), false},
        {"another assembly", Manifest(Dependency("Microsoft.Windows.GdiPlus", "6.0.0.0")), false},
        {"not a manifest", "", false},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(DeclaresCurrentControlStyle(c.manifest), c.current) << c.name;
}

} // namespace
