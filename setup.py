"""Builds the Python module kelmar for pip: the native half (kelmar._kelmar)
is the project's CMake target kelmar_python, built for the interpreter that
runs pip and copied into the wheel beside the package (python/kelmar); the
sample Kelmar.cnf goes to <prefix>/share/kelmar, where the package looks for
it from its site-packages.

KELMAR_CMAKE_BUILD names a configured CMake build tree to build the target
in (build/dev, say) instead of a fresh one under setuptools' build folder."""
import os
import re
import shutil
import subprocess
import sys
import sysconfig

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as cmake:
        return re.search(r"project\(Kelmar VERSION ([0-9.]+)", cmake.read()).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        tree = os.environ.get("KELMAR_CMAKE_BUILD")
        if not tree:
            tree = os.path.abspath(os.path.join(self.build_temp, "cmake"))
            # The package's place in the target prefix, relative, so that the
            # module finds the sample at <prefix>/share/kelmar.
            package_dir = os.path.relpath(sysconfig.get_path("platlib"), sys.prefix)
            subprocess.run(["cmake", "-S", ROOT, "-B", tree, "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=Release", "-DKELMAR_BUILD_UI=OFF",
                            "-DKELMAR_BUILD_TESTS=OFF", "-DKELMAR_BUILD_BENCH=OFF",
                            "-DPython3_EXECUTABLE=" + sys.executable,
                            "-DKELMAR_PYTHON_INSTALL_DIR=" + package_dir], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 1))
        subprocess.run(["cmake", "--build", tree, "--target", "kelmar_python", "-j", jobs],
                       check=True)
        built = os.path.join(tree, "python", "kelmar")
        names = [name for name in os.listdir(built)
                 if name.startswith("_kelmar.") and name.endswith(".so")]
        if len(names) != 1:
            sys.exit("setup.py : le module _kelmar n'est pas dans " + built)
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(built, names[0]), target)


setup(
    version=project_version(),
    packages=["kelmar"],
    package_dir={"": "python"},
    package_data={"kelmar": ["__init__.pyi", "py.typed"]},
    ext_modules=[Extension("kelmar._kelmar", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    data_files=[("share/kelmar", ["examples/Kelmar.cnf"])],
    zip_safe=False,
)
