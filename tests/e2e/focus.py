#!/usr/bin/python3
"""Prints the control that has the keyboard focus in the running program, as a screen reader
finds it through the accessibility bus: its role and name, as "push button:Exit". Prints nothing
when none of the program's controls has the focus."""

import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)

APPLICATION = "DuridOrurOviriViruvoVivaZuradevodi"


def focused(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        if child.get_state_set().contains(Atspi.StateType.FOCUSED):
            return child
        # A combo box's list is refilled with every question; nothing below it takes the focus.
        if child.get_role_name() != "combo box":
            found = focused(child)
            if found is not None:
                return found
    return None


def main():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == APPLICATION:
            app.clear_cache()
            node = focused(app)
            if node is not None:
                print(f"{node.get_role_name()}:{node.get_name()}")
            return


if __name__ == "__main__":
    try:
        main()
    except GLib.Error as error:
        print(f"focus.py: {error}", file=sys.stderr)
        sys.exit(1)
