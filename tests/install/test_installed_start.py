# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Installs into a temporary prefix and starts both installed programs under Xvfb."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import staging  # noqa: E402
from launch import assert_programs_start  # noqa: E402


class InstalledStartTest(staging.InstallTestCase):

    def test_installed_programs_start(self):
        prefix = os.path.join(self.scratch, "prefix")
        staging.install(self.build_dir, prefix)
        assert_programs_start(self, prefix)


if __name__ == "__main__":
    staging.main()
