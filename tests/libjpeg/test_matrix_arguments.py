# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""tools/test --libjpeg without a folder, and the matrix on a folder that is not there
or lacks an archive, say so and fail before building anything.
Usage: test_matrix_arguments.py SOURCE_DIR"""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = None


class MatrixArguments(unittest.TestCase):
    def test_without_a_folder_tools_test_names_what_is_missing(self):
        run = subprocess.run([os.path.join(SOURCE, "tools", "test"), "--libjpeg"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("name the folder that holds the libjpeg archives", run.stderr)

    def test_a_missing_folder_or_archive_is_named(self):
        with tempfile.TemporaryDirectory() as scratch:
            open(os.path.join(scratch, "jpeg-6b.tar.gz"), "w").close()
            cases = [(os.path.join(scratch, "absent"), "no folder"),
                     (scratch, "lacks libjpeg-turbo-2.1.2.tar.gz, libjpeg-turbo-2.1.5.tar.gz")]
            for folder, said in cases:
                with self.subTest(folder):
                    run = subprocess.run([sys.executable, "-B", os.path.join(SOURCE, "tests", "libjpeg", "matrix.py"),
                                          folder], capture_output=True, text=True,
                                         env=dict(os.environ, XDG_CACHE_HOME=os.path.join(scratch, "cache")))
                    self.assertEqual(run.returncode, 1)
                    self.assertIn(said, run.stderr)
                    self.assertFalse(os.path.exists(os.path.join(scratch, "cache")))


if __name__ == "__main__":
    SOURCE = sys.argv.pop(1)
    unittest.main()
