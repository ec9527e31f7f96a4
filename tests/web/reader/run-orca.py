#!/usr/bin/python3
# Debian's Orca as the tests' private screen reader: the same program, under a process name
# of its own. Orca names itself "orca" and refuses to start while another process of that name
# runs for the user; this one talks to its own bus only, so a user's Orca (or a parallel run)
# neither stops it nor is ended by it.
import ctypes
import importlib.machinery
import importlib.util
import os
import sys

# Not this folder on the path: Orca's own package is "orca".
sys.path = [p for p in sys.path if p not in ('', os.path.dirname(os.path.abspath(__file__)))]

kName = b'course-orca'

loader = importlib.machinery.SourceFileLoader('orca_launcher', '/usr/bin/orca')
found = importlib.util.spec_from_loader('orca_launcher', loader)
launcher = importlib.util.module_from_spec(found)
loader.exec_module(launcher)


def own_name(_name):
    sys.argv[0] = kName.decode()
    ctypes.CDLL('libc.so.6').prctl(15, ctypes.c_char_p(kName), 0, 0, 0)  # PR_SET_NAME
    return True


launcher.setProcessName = own_name
launcher.otherOrcas = lambda: []
sys.exit(launcher.main())
