"""Animation clips and animator controllers of the character models.

A clip lists keys per bone as local Euler degrees (x: bend forward is positive for the
body, negative lifts a hanging limb forward; z: positive moves a hanging limb toward +x;
y: positive turns the left side forward). Every clip of a model keys every bone of that
model (untouched bones at their rest pose), so a state never leaves a bone where the
previous state put it.
"""

# ---- skeletons --------------------------------------------------------------------------

HIPS, SPINE, HEAD = 'Hips', 'Hips/Spine', 'Hips/Spine/Head'
ARM_L, ARM_R = 'Hips/Spine/Arm_L', 'Hips/Spine/Arm_R'
LEG_L, LEG_R = 'Hips/Leg_L', 'Hips/Leg_R'
CAPE = 'Hips/Spine/Cape'

HUMAN_REST = {HIPS: (0, 0, 0), SPINE: (0, 0, 0), HEAD: (0, 0, 0), ARM_L: (0, 0, -8), ARM_R: (0, 0, 8),
              LEG_L: (0, 0, 0), LEG_R: (0, 0, 0)}
HERO_REST = dict(HUMAN_REST, **{CAPE: (10, 0, 0)})
HIPS_REST = (0, 0.62, 0)

BODY, TORSO = 'Body', 'Body/Torso'
PAW_L, PAW_R = 'Body/Torso/Arm_L', 'Body/Torso/Arm_R'
FOOT_L, FOOT_R = 'Body/Leg_L', 'Body/Leg_R'
MONSTER_REST = {BODY: (0, 0, 0), TORSO: (0, 0, 0), PAW_L: (0, 0, -10), PAW_R: (0, 0, 10), FOOT_L: (0, 0, 0),
                FOOT_R: (0, 0, 0)}
BODY_REST = (0, 0.2, 0)
TORSO_REST = (0, 0, 0)


def keys(pairs):
    return [{'time': t, 'value': list(v)} for t, v in pairs]


def mirror(pairs):
    """The right limb's keys of a left limb's keys (and back)."""
    return [(t, (x, -y, -z)) for t, (x, y, z) in pairs]


def clip(length, loop, rest, rot, pos=None, pos_rest=None, root=None, events=None):
    """rot: bone -> [(time, euler)]; pos: bone -> [(time, position)] (bones of pos_rest only)."""
    tracks = []
    pos = pos or {}
    for bone, rest_rot in rest.items():
        track = {'path': bone, 'interpolation': 'smooth', 'rotation': keys(rot.get(bone, [(0, rest_rot)]))}
        if pos_rest and bone in pos_rest:
            track['position'] = keys(pos.get(bone, [(0, pos_rest[bone])]))
        tracks.append(track)
    out = {'length': length, 'loop': loop, 'tracks': tracks}
    if root:
        out['root'] = {'interpolation': 'linear', 'position': keys(root)}
    if events:
        out['events'] = [{'time': t, 'function': f} for t, f in events]
    return out


def y(h, x=0.0, z=0.0):
    return (x, h, z)


# ---- humanoid clips ---------------------------------------------------------------------

def idle(cape):
    rot = {
        SPINE: [(0, (0, 0, 0)), (1.0, (-3, 0, 0)), (2.0, (0, 0, 0))],
        HEAD: [(0, (0, 0, 0)), (1.0, (3, 0, 3)), (2.0, (0, 0, 0))],
        ARM_L: [(0, (0, 0, -8)), (1.0, (-4, 0, -13)), (2.0, (0, 0, -8))],
    }
    rot[ARM_R] = mirror(rot[ARM_L])
    if cape:
        rot[CAPE] = [(0, (10, 0, 0)), (1.0, (15, 0, 0)), (2.0, (10, 0, 0))]
    pos = {HIPS: [(0, HIPS_REST), (1.0, y(0.605)), (2.0, HIPS_REST)]}
    return rot, pos


def run(cape):
    a, b = -40, 35
    rot = {
        LEG_L: [(0, (a, 0, 0)), (0.25, (b, 0, 0)), (0.5, (a, 0, 0))],
        LEG_R: [(0, (b, 0, 0)), (0.25, (a, 0, 0)), (0.5, (b, 0, 0))],
        ARM_L: [(0, (40, 0, -12)), (0.25, (-50, 0, -12)), (0.5, (40, 0, -12))],
        ARM_R: [(0, (-50, 0, 12)), (0.25, (40, 0, 12)), (0.5, (-50, 0, 12))],
        HIPS: [(0, (0, 8, 0)), (0.25, (0, -8, 0)), (0.5, (0, 8, 0))],
        SPINE: [(0, (12, -10, 0)), (0.25, (12, 10, 0)), (0.5, (12, -10, 0))],
        HEAD: [(0, (-8, 3, 0)), (0.25, (-8, -3, 0)), (0.5, (-8, 3, 0))],
    }
    if cape:
        rot[CAPE] = [(0, (40, 0, 0)), (0.125, (55, 0, 3)), (0.25, (40, 0, 0)), (0.375, (55, 0, -3)), (0.5, (40, 0, 0))]
    pos = {HIPS: [(0, y(0.56)), (0.125, y(0.64)), (0.25, y(0.56)), (0.375, y(0.64)), (0.5, y(0.56))]}
    return rot, pos


def dying(cape):
    rot = {
        HIPS: [(0, (0, 0, 0)), (0.3, (-15, 0, 0)), (0.8, (-86, 0, 0)), (0.95, (-78, 0, 0)), (1.2, (-86, 0, 0))],
        SPINE: [(0, (0, 0, 0)), (0.3, (8, 0, 0)), (0.8, (-4, 0, 0)), (1.2, (-4, 0, 0))],
        HEAD: [(0, (0, 0, 0)), (0.3, (15, 0, 0)), (0.8, (-10, 0, 0)), (1.2, (-10, 25, 0))],
        ARM_L: [(0, (0, 0, -8)), (0.3, (-60, 0, -30)), (0.8, (-10, 0, -75)), (1.2, (-5, 0, -80))],
        LEG_L: [(0, (0, 0, 0)), (0.3, (-25, 0, 0)), (0.8, (-30, 0, -8)), (1.2, (-15, 0, -12))],
    }
    rot[ARM_R] = mirror(rot[ARM_L])
    rot[LEG_R] = [(0, (0, 0, 0)), (0.3, (5, 0, 0)), (0.8, (-10, 0, 8)), (1.2, (-5, 0, 12))]
    if cape:
        rot[CAPE] = [(0, (10, 0, 0)), (0.8, (-30, 0, 0)), (1.2, (-40, 0, 0))]
    pos = {HIPS: [(0, HIPS_REST), (0.3, (0, 0.56, -0.05)), (0.8, (0, 0.24, -0.3)), (0.95, (0, 0.29, -0.32)),
                  (1.2, (0, 0.24, -0.33))]}
    return rot, pos


def hip_hop(cape):
    rot = {
        HIPS: [(0, (0, 20, 5)), (0.5, (0, -20, -5)), (1.0, (0, 20, 5))],
        SPINE: [(0, (10, -8, -8)), (0.25, (-4, 0, 0)), (0.5, (10, 8, 8)), (0.75, (-4, 0, 0)), (1.0, (10, -8, -8))],
        HEAD: [(0, (16, 0, 6)), (0.25, (-6, 0, 0)), (0.5, (16, 0, -6)), (0.75, (-6, 0, 0)), (1.0, (16, 0, 6))],
        ARM_L: [(0, (0, 0, -160)), (0.125, (0, 0, -128)), (0.25, (0, 0, -160)), (0.5, (-85, 0, -18)),
                (0.75, (-50, 0, -25)), (1.0, (0, 0, -160))],
        ARM_R: [(0, (-85, 0, 18)), (0.25, (-50, 0, 25)), (0.5, (0, 0, 160)), (0.625, (0, 0, 128)),
                (0.75, (0, 0, 160)), (1.0, (-85, 0, 18))],
        LEG_L: [(0, (-12, 0, -12)), (0.5, (10, 0, -3)), (1.0, (-12, 0, -12))],
        LEG_R: [(0, (10, 0, 3)), (0.5, (-12, 0, 12)), (1.0, (10, 0, 3))],
    }
    if cape:
        rot[CAPE] = [(0, (18, 0, 8)), (0.25, (30, 0, 0)), (0.5, (18, 0, -8)), (0.75, (30, 0, 0)), (1.0, (18, 0, 8))]
    pos = {HIPS: [(0, (-0.05, 0.56, 0)), (0.25, y(0.65)), (0.5, (0.05, 0.56, 0)), (0.75, y(0.65)),
                  (1.0, (-0.05, 0.56, 0))]}
    return rot, pos


def salute():
    up = (-146, 0, -19)
    rot = {
        ARM_R: [(0, (0, 0, 8)), (0.3, (-152, 0, -22)), (0.38, up), (0.85, up), (1.2, (0, 0, 8))],
        ARM_L: [(0, (0, 0, -8)), (0.3, (0, 0, -3)), (0.85, (0, 0, -3)), (1.2, (0, 0, -8))],
        SPINE: [(0, (0, 0, 0)), (0.3, (-7, 0, 0)), (0.85, (-7, 0, 0)), (1.2, (0, 0, 0))],
        HEAD: [(0, (0, 0, 0)), (0.3, (-6, 0, 0)), (0.85, (-6, 0, 0)), (1.2, (0, 0, 0))],
        LEG_L: [(0, (0, 0, 0)), (0.3, (0, 0, 3)), (0.85, (0, 0, 3)), (1.2, (0, 0, 0))],
        LEG_R: [(0, (0, 0, 0)), (0.3, (0, 0, -3)), (0.85, (0, 0, -3)), (1.2, (0, 0, 0))],
    }
    pos = {HIPS: [(0, HIPS_REST), (0.18, y(0.66)), (0.32, HIPS_REST), (1.2, HIPS_REST)]}
    return rot, pos


def charge(cape):
    # Raises the right arm and sweeps it forward: the call to arms of a ring's farmers.
    up, forward = (-165, 0, -15), (-80, 0, 10)
    rot = {
        ARM_R: [(0, (0, 0, 8)), (0.3, up), (0.5, forward), (0.85, forward), (1.1, (0, 0, 8))],
        ARM_L: [(0, (0, 0, -8)), (0.3, (-20, 0, -25)), (0.85, (-20, 0, -25)), (1.1, (0, 0, -8))],
        SPINE: [(0, (0, 0, 0)), (0.3, (-10, 0, 0)), (0.5, (12, 0, 0)), (0.85, (12, 0, 0)), (1.1, (0, 0, 0))],
        HEAD: [(0, (0, 0, 0)), (0.3, (-12, 0, 0)), (0.5, (-4, 0, 0)), (1.1, (0, 0, 0))],
        LEG_L: [(0, (0, 0, 0)), (0.5, (-25, 0, 0)), (0.85, (-25, 0, 0)), (1.1, (0, 0, 0))],
        LEG_R: [(0, (0, 0, 0)), (0.5, (15, 0, 0)), (0.85, (15, 0, 0)), (1.1, (0, 0, 0))],
    }
    if cape:
        rot[CAPE] = [(0, (5, 0, 0)), (0.5, (35, 0, 0)), (0.85, (30, 0, 0)), (1.1, (5, 0, 0))]
    pos = {HIPS: [(0, HIPS_REST), (0.5, y(0.58, z=0.12)), (0.85, y(0.58, z=0.12)), (1.1, HIPS_REST)]}
    return rot, pos


def plant():
    down_l, up_l = (-108, 0, 8), (-75, 0, -10)
    rot = {
        HIPS: [(0, (28, 0, 0))],
        SPINE: [(0, (22, 0, 0)), (0.4, (25, 4, 0)), (0.8, (22, 0, 0))],
        HEAD: [(0, (-28, 0, 5)), (0.4, (-22, 0, -5)), (0.8, (-28, 0, 5))],
        ARM_L: [(0, down_l), (0.4, up_l), (0.8, down_l)],
        ARM_R: mirror([(0, up_l), (0.4, down_l), (0.8, up_l)]),
        LEG_L: [(0, (-72, 0, -14))],
        LEG_R: [(0, (-72, 0, 14))],
    }
    pos = {HIPS: [(0, (0, 0.47, 0.02)), (0.2, (0, 0.49, 0.02)), (0.4, (0, 0.47, 0.02)), (0.6, (0, 0.49, 0.02)),
                  (0.8, (0, 0.47, 0.02))]}
    return rot, pos


def clap():
    apart, together = (-72, 0, 14), (-82, 0, 48)
    rot = {
        ARM_L: [(0, apart), (0.175, together), (0.35, apart), (0.525, together), (0.7, apart)],
        SPINE: [(0, (-5, 0, 0))],
        HEAD: [(0, (-8, 0, 8)), (0.35, (-8, 0, -8)), (0.7, (-8, 0, 8))],
        HIPS: [(0, (0, 0, 3)), (0.35, (0, 0, -3)), (0.7, (0, 0, 3))],
    }
    rot[ARM_R] = mirror(rot[ARM_L])
    pos = {HIPS: [(0, HIPS_REST), (0.175, y(0.67)), (0.35, HIPS_REST), (0.525, y(0.67)), (0.7, HIPS_REST)]}
    return rot, pos


def draw_arrow():
    bow_arm, nock, drawn, loose = (-90, 0, -30), (-90, 0, -36), (-95, 0, -75), (-70, 0, 25)
    rot = {
        ARM_L: [(0, (0, 0, -8)), (0.3, bow_arm), (0.95, bow_arm), (1.2, (0, 0, -8))],
        ARM_R: [(0, (0, 0, 8)), (0.3, nock), (0.78, drawn), (0.88, loose), (1.2, (0, 0, 8))],
        SPINE: [(0, (0, 0, 0)), (0.3, (0, 30, 0)), (0.78, (-4, 34, 0)), (0.95, (0, 30, 0)), (1.2, (0, 0, 0))],
        HEAD: [(0, (0, 0, 0)), (0.3, (0, -30, 0)), (0.95, (0, -30, 0)), (1.2, (0, 0, 0))],
        LEG_L: [(0, (0, 0, 0)), (0.3, (-10, 0, -6)), (0.95, (-10, 0, -6)), (1.2, (0, 0, 0))],
        LEG_R: [(0, (0, 0, 0)), (0.3, (10, 0, 6)), (0.95, (10, 0, 6)), (1.2, (0, 0, 0))],
    }
    pos = {HIPS: [(0, HIPS_REST), (0.3, y(0.6)), (0.95, y(0.6)), (1.2, HIPS_REST)]}
    return rot, pos


def fight():
    guard_l, punch_l = (-45, 0, 12), (-92, 0, 6)
    rot = {
        ARM_R: mirror([(0, guard_l), (0.12, punch_l), (0.25, guard_l), (0.5, guard_l)]),
        ARM_L: [(0, guard_l), (0.25, guard_l), (0.37, punch_l), (0.5, guard_l)],
        SPINE: [(0, (8, 0, 0)), (0.12, (10, -22, 0)), (0.25, (8, 0, 0)), (0.37, (10, 22, 0)), (0.5, (8, 0, 0))],
        HEAD: [(0, (-6, 0, 0)), (0.12, (-6, 18, 0)), (0.25, (-6, 0, 0)), (0.37, (-6, -18, 0)), (0.5, (-6, 0, 0))],
        LEG_L: [(0, (-18, 0, -5))],
        LEG_R: [(0, (16, 0, 5))],
    }
    pos = {HIPS: [(0, y(0.6)), (0.12, y(0.57)), (0.25, y(0.6)), (0.37, y(0.57)), (0.5, y(0.6))]}
    return rot, pos


def fight_sword():
    rot = {
        ARM_R: [(0, (-155, 0, 18)), (0.18, (-35, 0, -22)), (0.3, (-55, 0, -15)), (0.5, (-155, 0, 18))],
        ARM_L: [(0, (-35, 0, -22)), (0.18, (10, 0, -20)), (0.5, (-35, 0, -22))],
        SPINE: [(0, (-8, 15, 0)), (0.18, (16, -22, 0)), (0.3, (12, -15, 0)), (0.5, (-8, 15, 0))],
        HEAD: [(0, (4, -10, 0)), (0.18, (-12, 16, 0)), (0.5, (4, -10, 0))],
        LEG_L: [(0, (-22, 0, -5))],
        LEG_R: [(0, (18, 0, 5))],
    }
    pos = {HIPS: [(0, (0, 0.62, -0.03)), (0.18, (0, 0.56, 0.07)), (0.5, (0, 0.62, -0.03))]}
    return rot, pos


def human_clip(length, loop, maker, cape=False, events=None):
    """cape: the hero's clips also key his cape (only the shared makers take the flag)."""
    rot, pos = maker(cape) if maker in (idle, run, dying, hip_hop, charge) else maker()
    rest = HERO_REST if cape else HUMAN_REST
    return clip(length, loop, rest, rot, pos, {HIPS: HIPS_REST}, events=events)


# ---- monster clips ----------------------------------------------------------------------

def monster_clip(length, loop, rot, pos, root=None, events=None):
    return clip(length, loop, MONSTER_REST, rot, pos, {BODY: BODY_REST, TORSO: TORSO_REST}, root, events)


def monster_idle():
    rot = {
        TORSO: [(0, (0, 0, -3)), (0.8, (2, 0, 3)), (1.6, (0, 0, -3))],
        PAW_L: [(0, (0, 0, -10)), (0.8, (-15, 0, -22)), (1.6, (0, 0, -10))],
    }
    rot[PAW_R] = mirror(rot[PAW_L])
    pos = {TORSO: [(0, TORSO_REST), (0.8, (0, -0.035, 0)), (1.6, TORSO_REST)]}
    return monster_clip(1.6, True, rot, pos)


def monster_walk():
    rot = {
        FOOT_L: [(0, (-28, 0, 0)), (0.5, (28, 0, 0)), (1.0, (-28, 0, 0))],
        FOOT_R: [(0, (28, 0, 0)), (0.5, (-28, 0, 0)), (1.0, (28, 0, 0))],
        BODY: [(0, (0, 0, 6)), (0.5, (0, 0, -6)), (1.0, (0, 0, 6))],
        PAW_L: [(0, (25, 0, -12)), (0.5, (-30, 0, -12)), (1.0, (25, 0, -12))],
        PAW_R: [(0, (-30, 0, 12)), (0.5, (25, 0, 12)), (1.0, (-30, 0, 12))],
        TORSO: [(0, (3, 0, 0))],
    }
    pos = {BODY: [(0, BODY_REST), (0.25, y(0.25)), (0.5, BODY_REST), (0.75, y(0.25)), (1.0, BODY_REST)]}
    return monster_clip(1.0, True, rot, pos, root=[(0, (0, 0, 0)), (1.0, (0, 0, 1.2))])


def monster_run():
    rot = {
        FOOT_L: [(0, (-45, 0, 0)), (0.25, (40, 0, 0)), (0.5, (-45, 0, 0))],
        FOOT_R: [(0, (40, 0, 0)), (0.25, (-45, 0, 0)), (0.5, (40, 0, 0))],
        BODY: [(0, (10, 0, 4)), (0.25, (10, 0, -4)), (0.5, (10, 0, 4))],
        PAW_L: [(0, (50, 0, -25)), (0.25, (-50, 0, -25)), (0.5, (50, 0, -25))],
        PAW_R: [(0, (-50, 0, 25)), (0.25, (50, 0, 25)), (0.5, (-50, 0, 25))],
        TORSO: [(0, (0, 0, 0)), (0.125, (-5, 0, 0)), (0.25, (0, 0, 0)), (0.375, (-5, 0, 0)), (0.5, (0, 0, 0))],
    }
    pos = {BODY: [(0, BODY_REST), (0.125, y(0.34)), (0.25, BODY_REST), (0.375, y(0.34)), (0.5, BODY_REST)]}
    return monster_clip(0.5, True, rot, pos, root=[(0, (0, 0, 0)), (0.5, (0, 0, 1.5))])


def monster_attack():
    raised = (-165, 0, -25)
    rot = {
        TORSO: [(0, (0, 0, 0)), (0.3, (-22, 0, 0)), (0.42, (30, 0, 0)), (0.6, (22, 0, 0)), (1.0, (0, 0, 0))],
        PAW_L: [(0, (0, 0, -10)), (0.3, raised), (0.45, (-35, 0, -8)), (0.7, (-30, 0, -10)), (1.0, (0, 0, -10))],
        FOOT_L: [(0, (0, 0, 0)), (0.3, (10, 0, 0)), (0.45, (-25, 0, 0)), (1.0, (0, 0, 0))],
        FOOT_R: [(0, (0, 0, 0)), (0.3, (10, 0, 0)), (0.45, (20, 0, 0)), (1.0, (0, 0, 0))],
    }
    rot[PAW_R] = mirror(rot[PAW_L])
    pos = {BODY: [(0, BODY_REST), (0.3, (0, 0.18, -0.06)), (0.4, (0, 0.36, 0.06)), (0.48, (0, 0.2, 0.12)),
                  (1.0, BODY_REST)]}
    return monster_clip(1.0, False, rot, pos, root=[(0, (0, 0, 0)), (0.3, (0, 0, -0.08)), (0.48, (0, 0, 0.45)),
                                                   (1.0, (0, 0, 0.45))],
                        events=[(0.45, 'AnimEvent_Action'), (0.95, 'AnimEvent_Next')])


def monster_die():
    rot = {
        BODY: [(0, (0, 0, 0)), (0.15, (-12, 0, 0)), (0.6, (-90, 0, 0)), (0.75, (-80, 0, 0)), (0.9, (-90, 0, 0)),
               (1.4, (-90, 0, 0))],
        FOOT_L: [(0, (0, 0, 0)), (0.6, (-60, 0, -10)), (0.9, (-40, 0, -15)), (1.4, (-45, 0, -15))],
        FOOT_R: [(0, (0, 0, 0)), (0.6, (-30, 0, 10)), (0.9, (-50, 0, 15)), (1.4, (-45, 0, 15))],
        PAW_L: [(0, (0, 0, -10)), (0.3, (-120, 0, -40)), (0.6, (-20, 0, -70)), (1.4, (-10, 0, -75))],
        TORSO: [(0, (0, 0, 0))],
    }
    rot[PAW_R] = mirror(rot[PAW_L])
    pos = {BODY: [(0, BODY_REST), (0.15, y(0.36)), (0.6, (0, 0.45, -0.05)), (0.75, (0, 0.5, -0.08)),
                  (0.9, (0, 0.45, -0.1)), (1.4, (0, 0.45, -0.1))]}
    return monster_clip(1.4, False, rot, pos, events=[(0.62, 'AnimEvent_Action'), (1.35, 'AnimEvent_Next')])


def clips():
    return {
        'Hero_Idle': human_clip(2.0, True, idle, True),
        'Hero_Run': human_clip(0.5, True, run, True),
        'Hero_Dying': human_clip(1.2, False, dying, True),
        'Hero_HipHopDancing': human_clip(1.0, True, hip_hop, True),
        'Hero_Charge': human_clip(1.1, False, charge, True,
                                  events=[(0.5, 'AnimEvent_Action'), (1.0, 'AnimEvent_Next')]),
        'Farmer_Idle': human_clip(2.0, True, idle, False),
        'Farmer_Run': human_clip(0.5, True, run, False),
        'Farmer_Dying': human_clip(1.2, False, dying, False),
        'Farmer_PlantAPlant': human_clip(0.8, True, plant),
        'Farmer_Salute': human_clip(1.2, False, salute, events=[(1.1, 'AnimEvent_Next')]),
        'Farmer_StandingClap': human_clip(0.7, True, clap),
        'Farmer_StandingDrawArrow': human_clip(1.2, False, draw_arrow,
                                               events=[(0.85, 'AnimEvent_Action'), (1.15, 'AnimEvent_Next')]),
        'Farmer_Fight': human_clip(0.5, True, fight),
        'Farmer_FightSword': human_clip(0.5, True, fight_sword),
        'Monster_Idle': monster_idle(),
        'Monster_WalkForward': monster_walk(),
        'Monster_RunForward': monster_run(),
        'Monster_Attack01': monster_attack(),
        'Monster_Die': monster_die(),
    }


# ---- controllers ------------------------------------------------------------------------

def state(name, clip_name, loop):
    return {'name': name, 'clip': 'anim/clips/' + clip_name, 'loop': loop}


def when(frm, to, duration, *conditions, exit_time=None):
    t = {'from': frm, 'to': to, 'duration': duration}
    if exit_time is not None:
        t['hasExitTime'] = True
        t['exitTime'] = exit_time
    if conditions:
        t['conditions'] = [{'parameter': p, 'mode': m} for p, m in conditions]
    return t


def hero_controller():
    return {
        'parameters': [{'name': 'isRunning', 'type': 'bool'}],
        'defaultState': 'Idle',
        'states': [
            state('Idle', 'Hero_Idle', True),
            state('Run', 'Hero_Run', True),
            state('Dying', 'Hero_Dying', False),
            state('Hip Hop Dancing', 'Hero_HipHopDancing', True),
            state('Charge', 'Hero_Charge', False),
        ],
        'transitions': [
            when('Idle', 'Run', 0.15, ('isRunning', 'true')),
            when('Run', 'Idle', 0.2, ('isRunning', 'false')),
            when('Charge', 'Run', 0.2, ('isRunning', 'true'), exit_time=0.92),
            when('Charge', 'Idle', 0.2, exit_time=0.92),
        ],
    }


def farmer_controller():
    fight = ('isFighting', 'true')
    sword, no_sword = ('hasSword', 'true'), ('hasSword', 'false')
    into_fight = []
    for frm in ('Idle', 'Run'):
        into_fight += [when(frm, 'Fight Sword', 0.1, fight, sword), when(frm, 'Fight', 0.1, fight, no_sword)]
    return {
        'parameters': [{'name': 'isRunning', 'type': 'bool'}, {'name': 'isFighting', 'type': 'bool'},
                       {'name': 'hasSword', 'type': 'bool'}],
        'defaultState': 'Plant A Plant',
        'states': [
            state('Plant A Plant', 'Farmer_PlantAPlant', True),
            state('Salute', 'Farmer_Salute', False),
            state('Idle', 'Farmer_Idle', True),
            state('Run', 'Farmer_Run', True),
            state('Fight', 'Farmer_Fight', True),
            state('Fight Sword', 'Farmer_FightSword', True),
            state('Standing Draw Arrow', 'Farmer_StandingDrawArrow', False),
            state('Standing Clap', 'Farmer_StandingClap', True),
            state('Dying', 'Farmer_Dying', False),
        ],
        'transitions': into_fight + [
            when('Idle', 'Run', 0.15, ('isRunning', 'true')),
            when('Run', 'Idle', 0.2, ('isRunning', 'false')),
            when('Fight', 'Fight Sword', 0.1, sword),
            when('Fight Sword', 'Fight', 0.1, no_sword),
            when('Fight', 'Idle', 0.15, ('isFighting', 'false')),
            when('Fight Sword', 'Idle', 0.15, ('isFighting', 'false')),
            when('Salute', 'Run', 0.2, ('isRunning', 'true'), exit_time=0.92),
            when('Salute', 'Idle', 0.2, exit_time=0.92),
            when('Standing Draw Arrow', 'Run', 0.15, ('isRunning', 'true'), exit_time=0.95),
            when('Standing Draw Arrow', 'Idle', 0.15, exit_time=0.95),
        ],
    }


def monster_controller():
    walk, run = ('Walk Forward', 'true'), ('Run Forward', 'true')
    no_walk, no_run = ('Walk Forward', 'false'), ('Run Forward', 'false')
    attack = ('Attack 01', 'trigger')
    return {
        'parameters': [{'name': 'Walk Forward', 'type': 'bool'}, {'name': 'Run Forward', 'type': 'bool'},
                       {'name': 'Attack 01', 'type': 'trigger'}, {'name': 'Die', 'type': 'trigger'}],
        'defaultState': 'Idle',
        'states': [
            state('Idle', 'Monster_Idle', True),
            state('Walk Forward', 'Monster_WalkForward', True),
            state('Run Forward', 'Monster_RunForward', True),
            state('Attack 01', 'Monster_Attack01', False),
            state('Die', 'Monster_Die', False),
        ],
        'transitions': [
            # Death from anywhere; the attack only from the moving states, so that a trigger
            # still pending at the moment of death cannot pull the corpse back up.
            when('*', 'Die', 0.1, ('Die', 'trigger')),
            when('Idle', 'Attack 01', 0.1, attack),
            when('Walk Forward', 'Attack 01', 0.1, attack),
            when('Run Forward', 'Attack 01', 0.1, attack),
            when('Idle', 'Run Forward', 0.15, run),
            when('Idle', 'Walk Forward', 0.2, walk),
            when('Walk Forward', 'Run Forward', 0.15, run),
            when('Walk Forward', 'Idle', 0.2, no_walk),
            when('Run Forward', 'Walk Forward', 0.2, no_run, walk),
            when('Run Forward', 'Idle', 0.2, no_run),
            when('Attack 01', 'Run Forward', 0.15, run, exit_time=0.95),
            when('Attack 01', 'Walk Forward', 0.2, walk, exit_time=0.95),
            when('Attack 01', 'Idle', 0.2, exit_time=0.95),
        ],
    }


def controllers():
    return {'Hero': hero_controller(), 'Farmer': farmer_controller(), 'Monster': monster_controller()}
