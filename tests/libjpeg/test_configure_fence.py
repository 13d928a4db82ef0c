# SPDX-FileCopyrightText: 2026 The Vistrel developers
#
# SPDX-License-Identifier: MIT

"""Configure stops, with one message, on a libjpeg the JPEG decoder's hooks were not
tested on and on one without jpegint.h: each against a small fake prefix named by
JPEG_ROOT. Usage: test_configure_fence.py SOURCE_DIR"""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = None
TESTED = "tested on libjpeg-turbo 2.1.5 (jpeg62 interface, Debian 12 and 13)"


def fake_prefix(folder, version, number, interface, with_internals):
    os.makedirs(os.path.join(folder, "include"))
    os.makedirs(os.path.join(folder, "lib"))
    with open(os.path.join(folder, "include", "jconfig.h"), "w", encoding="utf-8") as f:
        f.write(f"#define JPEG_LIB_VERSION  {interface}\n#define LIBJPEG_TURBO_VERSION  {version}\n"
                f"#define LIBJPEG_TURBO_VERSION_NUMBER  {number}\n")
    headers = ["jpeglib.h"] + (["jpegint.h"] if with_internals else [])
    for name in headers:
        open(os.path.join(folder, "include", name), "w").close()
    open(os.path.join(folder, "lib", "libjpeg.so"), "w").close()


class ConfigureFence(unittest.TestCase):
    def configure(self, version, number, interface, with_internals):
        with tempfile.TemporaryDirectory() as scratch:
            prefix = os.path.join(scratch, "prefix")
            fake_prefix(prefix, version, number, interface, with_internals)
            run = subprocess.run(["cmake", "-S", SOURCE, "-B", os.path.join(scratch, "build"),
                                  "-DBUILD_TESTING=OFF", "-DVISTREL_BENCHMARKS=OFF", f"-DJPEG_ROOT={prefix}"],
                                 capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0)
        said = run.stdout + run.stderr
        self.assertEqual(said.count("CMake Error"), 1, said)
        # CMake wraps its messages, and the temporary folder is gone.
        return " ".join(said.replace(prefix, "PREFIX").split())

    def test_each_refusal_names_what_was_found_and_what_was_tested(self):
        cases = [
            ("an untested release", ("2.1.4", 2001004, 62, True),
             "Found libjpeg-turbo 2.1.4 with the interface of version 62 in PREFIX/include"),
            ("a tested release built with another interface", ("3.0.4", 3000004, 80, True),
             "Found libjpeg-turbo 3.0.4 with the interface of version 80 in PREFIX/include"),
            ("a tested release without jpegint.h", ("3.0.4", 3000004, 62, False),
             "Found libjpeg-turbo 3.0.4 with the interface of version 62 in PREFIX/include, without jpegint.h"),
        ]
        for name, prefix, found in cases:
            with self.subTest(name):
                said = self.configure(*prefix)
                self.assertIn(found, said)
                self.assertIn(TESTED, said)
                self.assertIn("3.2.0", said)

    def test_without_jpegint_h_the_message_names_the_packages_that_carry_it(self):
        said = self.configure("2.1.5", 2001005, 62, False)
        self.assertIn("libjpeg62-turbo-dev (Debian), libjpeg-turbo8-dev (Ubuntu)", said)


if __name__ == "__main__":
    SOURCE = sys.argv.pop(1)
    unittest.main()
