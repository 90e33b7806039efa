"""The module installed as Python users install it: pip in a venv, offline,
and cmake --install into a prefix, each importing from any directory and
finding the sample types."""
import os
import pathlib
import shutil
import subprocess
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(os.environ["KELMAR_BUILD_DIR"])
INSTALL_DIR = ROOT / "python" / "install_dir.py"
SAMPLE_TITLES = "['Triangle de position', 'Navigation orthodromique', 'Coordonnées horizontales']"
CHECK = ("import kelmar; print(kelmar.__file__); print(kelmar.types()); "
         "print(kelmar.solve(φD=48.5, φA=40.5, g=-74.75, type='Navigation orthodromique').ok)")


def clean_env(scratch):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("PYTHON", "PIP_"))}
    env.update(XDG_CONFIG_HOME=str(scratch / "nonexistent"), PIP_NO_INDEX="1",
               PIP_NO_CACHE_DIR="1", PIP_DISABLE_PIP_VERSION_CHECK="1")
    return env


def run(args, scratch, **kw):
    done = subprocess.run(args, cwd=scratch, env=clean_env(scratch), capture_output=True,
                          text=True, check=False, **kw)
    assert done.returncode == 0, done.stdout + done.stderr
    return done.stdout


def test_pip_install_in_a_venv_offline(scratch):
    # The package's sources as pip sees them (the tree stays clean), built in
    # this build tree.
    source = scratch / "source"
    for name in ("pyproject.toml", "setup.py", "README.md", "LICENSE", "CMakeLists.txt",
                 "examples/Kelmar.cnf"):
        (source / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(ROOT / name, source / name)
    shutil.copytree(ROOT / "python", source / "python")
    venv = scratch / "venv"
    run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], scratch)
    env = dict(KELMAR_CMAKE_BUILD=str(BUILD))
    done = subprocess.run([str(venv / "bin" / "pip"), "install", "--no-build-isolation", "-q",
                           str(source)], cwd=scratch, env={**clean_env(scratch), **env},
                          capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stdout + done.stderr
    elsewhere = scratch / "elsewhere"
    elsewhere.mkdir()
    out = run([str(venv / "bin" / "python"), "-c", CHECK], elsewhere).splitlines()
    assert out[0].startswith(str(venv / "lib")) and out[1:] == [SAMPLE_TITLES, "True"]
    assert {path.name for path in pathlib.Path(out[0]).parent.iterdir()} >= {
        "__init__.py", "__init__.pyi", "py.typed"}


@pytest.mark.parametrize("prefix", ["/usr", "/usr/local"])
def test_cmake_install_where_pythons_path_has_the_prefix(scratch, prefix):
    stage = scratch / "stage"
    done = subprocess.run(["cmake", "--install", str(BUILD), "--prefix", prefix], cwd=scratch,
                          env={**clean_env(scratch), "DESTDIR": str(stage)},
                          capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    folder = run([sys.executable, str(INSTALL_DIR), prefix], scratch)
    path = run([sys.executable, "-c", "import sys; print('\\n'.join(sys.path))"],
               scratch).splitlines()
    assert os.path.join(prefix, folder) in path
    installed = stage / prefix.lstrip("/") / folder
    elsewhere = scratch / "elsewhere"
    elsewhere.mkdir()
    env = {**clean_env(scratch), "PYTHONPATH": str(installed)}
    done = subprocess.run([sys.executable, "-c", CHECK], cwd=elsewhere, env=env,
                          capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    out = done.stdout.splitlines()
    assert out[0] == str(installed / "kelmar" / "__init__.py")
    assert out[1:] == [SAMPLE_TITLES, "True"]
