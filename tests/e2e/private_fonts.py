# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""A fontconfig of the test's own for programs run under faults: the system's fonts
and rules, but a cache folder in a temporary folder, filled before the run. A
program that fontconfig cannot serve (too few descriptors, too little memory) may
rescan and rewrite the cache; it then rewrites only this one, never the machine's."""

import os
import shutil
import subprocess
import tempfile

CONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir>{cache}</cachedir>
</fontconfig>
"""


class PrivateFontconfig:
    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="fontconfig-")
        # Readable by the unprivileged users some tests run programs as.
        os.chmod(self.folder, 0o755)
        cache = os.path.join(self.folder, "cache")
        os.mkdir(cache, 0o755)
        config = os.path.join(self.folder, "fonts.conf")
        with open(config, "w") as f:
            f.write(CONFIG.format(cache=cache))
        self.env = {"FONTCONFIG_FILE": config, "XDG_CACHE_HOME": os.path.join(self.folder, "xdg")}
        subprocess.run(["fc-cache"], env=dict(os.environ, **self.env), check=True, timeout=60)
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.folder, ignore_errors=True)
        return False
