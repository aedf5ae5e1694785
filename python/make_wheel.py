#!/usr/bin/env python3
"""Writes the wheel of the package vblibs with the standard library alone: a zip of the
package, the shared libraries it loads in its lib folder, and the dist-info that pip reads.

    make_wheel.py --version V --tag TAG --strip STRIP [--license FILE] OUTPUT PACKAGE LIBRARY...

PACKAGE is the package's folder (its .py files and py.typed go in); each LIBRARY goes in by its
own name, stripped of what no caller needs, so that a library's name is its SONAME.
"""
import argparse
import base64
import hashlib
import os
import subprocess
import tempfile
import time
import zipfile

SUMMARY = "Visual Basic utility libraries LISTLIB, CALCLIB, DRIVELIB, MEMIOLIB and their platform"


def record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True)
    parser.add_argument("--tag", required=True)
    parser.add_argument("--strip", required=True)
    parser.add_argument("--license")
    parser.add_argument("output")
    parser.add_argument("package")
    parser.add_argument("libraries", nargs="*")
    options = parser.parse_args()

    files = []  # (name in the wheel, bytes, executable)
    for name in sorted(os.listdir(options.package)):
        if name.endswith(".py") or name == "py.typed":
            with open(os.path.join(options.package, name), "rb") as source:
                files.append((f"vblibs/{name}", source.read(), False))
    with tempfile.TemporaryDirectory() as scratch:
        for library in options.libraries:
            stripped = os.path.join(scratch, os.path.basename(library))
            subprocess.run([options.strip, "--strip-unneeded", "-o", stripped, library], check=True)
            with open(stripped, "rb") as source:
                files.append((f"vblibs/lib/{os.path.basename(library)}", source.read(), True))
    info = f"vblibs-{options.version}.dist-info"
    metadata = (f"Metadata-Version: 2.1\nName: vblibs\nVersion: {options.version}\n"
                f"Summary: {SUMMARY}\nLicense: MIT\nRequires-Python: >=3.8\n")
    files.append((f"{info}/METADATA", metadata.encode(), False))
    wheel = (f"Wheel-Version: 1.0\nGenerator: vblibs make_wheel.py\nRoot-Is-Purelib: false\n"
             f"Tag: {options.tag}\n")
    files.append((f"{info}/WHEEL", wheel.encode(), False))
    if options.license:
        with open(options.license, "rb") as source:
            files.append((f"{info}/LICENSE", source.read(), False))
    record = "".join(record_line(name, data) + "\n" for name, data, _ in files)
    files.append((f"{info}/RECORD", (record + f"{info}/RECORD,,\n").encode(), False))

    # The same bytes from the same inputs: every entry dated SOURCE_DATE_EPOCH, or 1980.
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", 315532800))
    stamp = max(time.gmtime(epoch)[:6], (1980, 1, 1, 0, 0, 0))
    target = os.path.join(options.output, f"vblibs-{options.version}-{options.tag}.whl")
    with zipfile.ZipFile(target + ".part", "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data, executable in files:
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.external_attr = (0o755 if executable else 0o644) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, data)
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main()
