#!/usr/bin/env python3
"""Runs the README's Python example as its user would and checks that it prints what its last
line's comment says:

    readme_example.py README WORK --wheel WHEEL   pip installs the wheel into a fresh venv
    readme_example.py README WORK --deb DEB       the Debian package unpacked into a root,
                                                  on this python3 (Debian's)

Nothing of the build is on the paths: no LD_LIBRARY_PATH, no PYTHONPATH. The wheel's RECORD
must name every file it holds with its hash and size.
"""
import argparse
import base64
import hashlib
import os
import re
import shutil
import subprocess
import sys
import zipfile

EXAMPLE = re.compile(r"```python\n(from vblibs [^`]*?# ([^\n]*)\n)```")


def check_record(wheel):
    with zipfile.ZipFile(wheel) as archive:
        names = set(archive.namelist())
        record = next(name for name in names if name.endswith(".dist-info/RECORD"))
        listed = set()
        for line in archive.read(record).decode().splitlines():
            name, digest, size = line.rsplit(",", 2)
            listed.add(name)
            if name == record:
                continue
            data = archive.read(name)
            expected = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
            assert digest == f"sha256={expected}" and int(size) == len(data), f"RECORD: {line}"
        assert listed == names, f"RECORD leaves out {names - listed}, names {listed - names}"
        assert "vblibs/py.typed" in names and "vblibs/lib/libvbhost.so.1" in names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("readme")
    parser.add_argument("work")
    parser.add_argument("--wheel")
    parser.add_argument("--deb")
    options = parser.parse_args()
    with open(options.readme, encoding="utf-8") as readme:
        match = EXAMPLE.search(readme.read())
    assert match, "the README has no Python example starting with from vblibs"
    code, expected = match[1], match[2]

    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("LD_LIBRARY_PATH", "PYTHONPATH", "LD_PRELOAD")}
    if options.wheel:
        check_record(options.wheel)
        venv = os.path.join(options.work, "venv")
        subprocess.run([sys.executable, "-m", "venv", venv], check=True)
        python = os.path.join(venv, "bin", "python")
        subprocess.run([python, "-m", "pip", "install", "--no-index", "--no-cache-dir", "-q",
                        options.wheel], check=True, env=environment)
        where = os.path.join(venv, "lib")
    else:
        root = os.path.join(options.work, "root")
        subprocess.run(["dpkg-deb", "-x", options.deb, root], check=True)
        python = sys.executable
        where = os.path.join(root, "usr", "lib", "python3", "dist-packages")
        # What the loader would find in /usr/lib once the package is installed.
        environment["PYTHONPATH"] = where
        environment["LD_LIBRARY_PATH"] = os.path.join(root, "usr", "lib")
    run = subprocess.run([python, "-c", code + "import vblibs\nprint(vblibs.__file__)\n"],
                         cwd=options.work, env=environment, capture_output=True, text=True,
                         timeout=60, check=False)
    assert run.returncode == 0 and not run.stderr, run.stderr
    printed, origin = run.stdout.splitlines()
    assert printed == expected, f"the example prints {printed!r}, not {expected!r}"
    assert origin.startswith(where), f"vblibs came from {origin}, not from {where}"
    print(f"ok: {printed}")


if __name__ == "__main__":
    main()
