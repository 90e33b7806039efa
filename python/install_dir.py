"""Prints where the package kelmar installs under a prefix, relative to it,
as the interpreter running this script finds packages there (its
sysconfig): Debian's python3 reads lib/python3/dist-packages under /usr
and lib/python3.X/dist-packages under any other prefix (/usr/local), where
the posix_prefix scheme it keeps for others says site-packages.

    python3 install_dir.py PREFIX
"""
import sys
import sysconfig

prefix = sys.argv[1].rstrip("/") or "/"
debian = "deb_system" in sysconfig.get_scheme_names()
scheme = "deb_system" if debian and prefix == "/usr" else "posix_prefix"
path = sysconfig.get_path("platlib", scheme, vars={"base": prefix, "platbase": prefix})
if debian and scheme == "posix_prefix":
    path = path.replace("site-packages", "dist-packages")
print(path[len(prefix.rstrip("/")) + 1:], end="")
