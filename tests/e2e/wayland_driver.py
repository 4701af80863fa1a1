#!/usr/bin/python3
"""Drives the running program through the accessibility tree, as a screen reader user would: a
message box, the About box, an age into the age box, a pass through the quiz, File > Exit, the
refer-a-friend form's refusal of the untouched form, then Exit in the exit window.

Every wait is bounded; a wait that runs out fails with what was awaited and the windows on show.
"""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# libatspi marks Action.get_action_name deprecated for a name that the bindings cannot reach.
warnings.filterwarnings("ignore", category=DeprecationWarning)

APPLICATION = "DuridOrurOviriViruvoVivaZuradevodi"
CAPTION = "Ravoz Heart Attack Risk Calculator v1.25"
TITLE = "Ravoz Heart Attack Risk Calculator"
QUESTIONS = 6


class Failure(Exception):
    pass


def wait_for(what, probe, seconds=20):
    """Polls probe() until it returns something true, and returns that."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = probe()
        except GLib.Error:
            # The program may be busy or a node may go away while it is read.
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}; on show: {windows_on_show()}")
        time.sleep(0.05)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == APPLICATION:
            # Read every node afresh: the program changes texts and windows as it goes.
            app.clear_cache()
            return app
    return None


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def descendants(node):
    for child in children(node):
        yield child
        # A combo box's list is refilled with every question: read while that happens, Qt warns
        # of a row that is gone. Nothing the driver looks for lies in it.
        if child.get_role_name() != "combo box":
            yield from descendants(child)


def find(node, role, name=None, start=None):
    """The first node below `node` with the role whose name is `name` or starts with `start`."""
    for candidate in descendants(node):
        if candidate.get_role_name() != role:
            continue
        text = candidate.get_name()
        if (name is None or text == name) and (start is None or text.startswith(start)):
            return candidate
    return None


def windows_on_show():
    app = application()
    if app is None:
        return "no application"
    return [(window.get_role_name(), window.get_name()) for window in children(app)]


def window_holding(role, name):
    """The program's window that holds a node with the role and name."""
    app = application()
    if app is None:
        return None
    for window in children(app):
        if window.get_name() == CAPTION and find(window, role, name) is not None:
            return window
    return None


def showing(node):
    """The node when it is on show."""
    if node is not None and node.get_state_set().contains(Atspi.StateType.SHOWING):
        return node
    return None


def is_enabled(node):
    return node.get_state_set().contains(Atspi.StateType.ENABLED)


def act(node, action, opens_modal=False):
    """Carries out the action. A menu item runs its command before it answers, so one that opens
    a modal window answers only once that closes: with opens_modal, no answer is awaited."""
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i) == action:
            try:
                done = Atspi.Action.do_action(node, i)
            except GLib.Error:
                if not opens_modal:
                    raise
                done = True
            if not done:
                raise Failure(f"{action} on {node.get_name()!r} was refused")
            return
    raise Failure(f"{node.get_name()!r} offers no {action} action")


def message_box(text):
    """The program's message box that shows the text."""
    app = application()
    if app is None:
        return None
    for window in children(app):
        if window.get_name() == TITLE and find(window, "label", text) is not None:
            return window
    return None


def answer_message(text):
    """Waits for the message box with the text and presses its OK button."""
    box = wait_for(f"the message {text!r}", lambda: message_box(text))
    act(find(box, "push button", "OK"), "Press")
    wait_for(f"the message {text!r} to close", lambda: message_box(text) is None)


def main():
    main_window = wait_for("the main window", lambda: window_holding("panel", "Personal Details"))
    start = find(main_window, "push button", "Take the Heart Attack Risk Quiz")

    # A message box on the way: the quiz does not start without an age.
    act(start, "Press")
    answer_message("Please enter your age")

    # The About box, a modal dialog, through the Help menu.
    act(find(main_window, "menu item", "Help"), "ShowMenu")
    about_item = wait_for(
        "the Help menu open", lambda: showing(find(main_window, "menu item", "About Software"))
    )
    act(about_item, "Press", opens_modal=True)
    about = wait_for("the About box", lambda: window_holding("push button", "OK"))
    act(find(about, "push button", "OK"), "Press")
    wait_for("the About box to close", lambda: window_holding("push button", "OK") is None)

    age = wait_for("the age box", lambda: find(main_window, "text", "Enter Age"))
    Atspi.EditableText.set_text_contents(age, "50")
    wait_for("the age in the age box", lambda: Atspi.Text.get_text(age, 0, -1) == "50")

    act(start, "Press")
    next_question = wait_for(
        "the questions",
        lambda: (button := find(main_window, "push button", "Next Question"))
        and is_enabled(button)
        and button,
    )
    questions = find(main_window, "panel", "Questions")

    def question_texts():
        labels = (node for node in descendants(questions) if node.get_role_name() == "label")
        return [label.get_name() for label in labels]

    for number in range(1, QUESTIONS + 1):
        # A press is carried out a moment later; the next goes once the question has changed.
        shown = question_texts()
        act(next_question, "Press")
        if number < QUESTIONS:
            wait_for(f"question {number + 1}", lambda: question_texts() != shown)
    result = wait_for(
        "the result", lambda: find(main_window, "label", start="Your Risk of Suffering")
    )
    # A man of 50 who leaves every answer at its first entry: "Yes" to smoking (4), to diabetes
    # (3) and to hypertrophy (9), "0" to the three measurements, and 10 for his age: 26 points.
    expected = "Your Risk of Suffering from A Heart Attack in the Next 10 Years is 29 %"
    if result.get_name() != expected:
        raise Failure(f"the result reads {result.get_name()!r}")

    act(find(main_window, "menu item", "File"), "ShowMenu")
    exit_item = wait_for(
        "the File menu open", lambda: showing(find(main_window, "menu item", "Exit"))
    )
    act(exit_item, "Press")

    exit_window = wait_for("the exit window", lambda: window_holding("panel", "Refer A Friend"))
    wait_for(
        "the main window to close", lambda: window_holding("panel", "Personal Details") is None
    )
    # The untouched form: both addresses still hold their placeholder texts, which have no "@".
    act(find(exit_window, "push button", "Refer A Friend Now"), "Press")
    answer_message("Please Enter Proper Email Address")
    act(find(exit_window, "push button", "Exit"), "Press")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
