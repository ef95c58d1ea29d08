"""Where the dinosaur island's steps stand, in the units of the StepsPuzzle
clip: shared by its boards (make_island_puzzles.py) and by the climb of
its animation StepJumpAnim (make_cue_anims.py), so that the rabbit the
animation draws lands on the steps the child builds.

Board k stands one board height above board k - 1 and STEP_SHIFT to its
right; its step (the outlines) lies left of its origin, its tray right.
"""

BOARD_HEIGHT = 400
STEP_SHIFT = 600
STEP_X = -300          # the step's centre, from its board's origin
STEP_HALF_HEIGHT = 72  # half the step's height: its top is the rabbit's floor
TRAY = (70, -200, 620, 400)  # the tray's rectangle, from its board's origin


def board_origin(k):
    """Board k (1, 2, 3) in the clip."""
    return ((k - 1) * STEP_SHIFT, -(k - 1) * BOARD_HEIGHT)


def step_top(k):
    """Where the rabbit stands on step k."""
    x, y = board_origin(k)
    return (x + STEP_X, y - STEP_HALF_HEIGHT)


# The rabbit at the foot of the steps, on the ground beside step 1, and at
# the top, where the camera goes for the last climb (the clip's `rect`).
FOOT = (-800, STEP_HALF_HEIGHT)
TOP = (3 * STEP_SHIFT - 300, -3 * BOARD_HEIGHT - STEP_HALF_HEIGHT)
