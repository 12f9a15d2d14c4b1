#!/usr/bin/env python3
"""Writes the battle scene, the corps-unit and hero-body templates and the stage scenes.

    python3 tools/assets/battle_scene.py

The battle scene's HUD reuses the canvas of assets/scenes/HudGallery.json (the HUD's own
layout) and adds the level label, the in-play gauge layer and the result panel.
"""
import copy
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..', 'assets'))

# Physics layers (see ProjectName::CommonDefines).
DEFAULT, CHARACTER, GROUND, ONLY2CHARA, CHECKER, ONLY2CHECKER, ENEMY, NON_CHARACTER, ONLY_TO_GROUND = 0, 8, 9, 10, 11, 12, 13, 14, 15
MODEL_COLORS = ['#F2C84BFF', '#E4524BFF', '#3E8BE6FF', '#4FBF5AFF', '#F39A2EFF', '#A565DDFF']
STAGES = ['Stage01', 'Stage02', 'Stage03']
# The same fields without rings or monsters: a debug battle scene whose levels clear at
# once, for tests of the level loop.
EMPTY_STAGES = ['EmptyStage01', 'EmptyStage02', 'EmptyStage03']


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write('\n')


def rect(**kw):
    c = {'type': 'RectTransform'}
    c.update({'m_' + k: v for k, v in kw.items()})
    return c


def corps_unit():
    return {
        'name': 'CorpsUnit', 'layer': NON_CHARACTER,
        'components': [
            {'type': 'Rigidbody', 'm_mass': 10, 'm_freezeRotation': True, 'm_useGravity': True},
            {'type': 'BoxCollider', 'm_size': [3, 2, 3], 'm_center': [0, 1, 0]},
            {'type': 'CorpsUnit', 'm_debugUnit': 'Hull', 'm_warlikeCollCount': 'WarlikeZone'},
            {'type': 'CorpsFormation'},
        ],
        'children': [
            {'name': 'Hull', 'layer': NON_CHARACTER, 'components': [
                {'type': 'MeshCollider'},
                {'type': 'MeshRenderer', 'm_material': 'materials/hull_band', 'm_castShadows': False},
                {'type': 'CorpsUnitDebug'}]},
            {'name': 'WarlikeZone', 'layer': CHECKER, 'position': [0, 1.5, 2.55], 'scale': [3, 3, 2.5], 'components': [
                {'type': 'BoxCollider', 'm_size': [1, 1, 1], 'm_isTrigger': True},
                {'type': 'CollisionCounter', 'm_targetLayer': [ENEMY]}]},
        ],
    }


def hero_body():
    return {
        'name': 'PlayerChara', 'tag': 'Player', 'layer': CHARACTER,
        'components': [
            {'type': 'Rigidbody', 'm_mass': 1, 'm_freezeRotation': True, 'm_useGravity': True},
            {'type': 'CapsuleCollider', 'm_center': [0, 0.9, 0], 'm_radius': 0.4, 'm_height': 1.8, 'm_direction': 1},
            {'type': 'TrackingObject'},
            {'type': 'PlayerChara2nd'},
        ],
    }


def monster_body():
    # The solid collider sits on the body object itself: the corps' contacts and its warlike
    # zone then both name the monster's own object.
    return {
        'name': 'Monster', 'layer': ENEMY,
        'components': [
            # Heavy and damped, so a marching corps cannot shove it along the field.
            {'type': 'Rigidbody', 'm_mass': 1000, 'm_drag': 10, 'm_freezeRotation': True, 'm_useGravity': True},
            {'type': 'BoxCollider', 'm_size': [2.2, 2.4, 2.0], 'm_center': [0, 1.2, 0]},
            {'type': 'CharaLife'},
            {'type': 'MonsterBoximon', 'm_maxLife': 50, 'm_attackPower': 1, 'm_groupId': -1,
             'm_bodyCenterTr': 'BodyCenter', 'm_frontViewCollider': 'FrontView', 'm_attackCollider': 'AttackReach'},
        ],
        'children': [
            {'name': 'Model', 'template': 'models/Monster', 'scale': [2, 2, 2]},
            {'name': 'BodyCenter', 'position': [0, 1.2, 0]},
            {'name': 'FrontView', 'layer': CHECKER, 'position': [0, 1.2, 6], 'components': [
                {'type': 'BoxCollider', 'm_size': [9, 2.4, 10], 'm_isTrigger': True},
                {'type': 'CollisionCounter', 'm_targetLayer': [CHARACTER]}]},
            {'name': 'AttackReach', 'layer': CHECKER, 'position': [0, 1.2, 2.2], 'components': [
                {'type': 'BoxCollider', 'm_size': [3.2, 2.4, 2.8], 'm_isTrigger': True},
                {'type': 'CollisionCounter', 'm_targetLayer': [CHARACTER]}]},
        ],
    }


def farmers_circle(name, position, model_id, farmers=3, radius=3):
    return {'name': name, 'tag': 'FarmersCircle', 'layer': DEFAULT, 'position': position, 'components': [
        {'type': 'LineRenderer', 'm_material': 'materials/ring', 'm_useWorldSpace': False, 'm_loop': True},
        {'type': 'SphereCollider', 'm_isTrigger': True, 'm_radius': radius},
        {'type': 'FarmersCircle', 'm_radius': radius, 'm_countOfFarmers': farmers, 'm_farmerModelId': model_id,
         'm_CIRCLE_COLOR_TABLE': MODEL_COLORS}]}


def monster(name, position, yaw=180):
    return {'name': name, 'template': 'templates/Monster', 'position': position, 'rotation': [0, yaw, 0]}


def hud_canvas():
    gallery = json.load(open(os.path.join(ROOT, 'scenes', 'HudGallery.json'), encoding='utf-8'))
    canvas = copy.deepcopy(next(o for o in gallery['objects'] if o['name'] == 'HudCanvas'))
    safe = next(c for c in canvas['children'] if c['name'] == 'SafeArea')
    # The stars belong to the result panel in the battle scene.
    safe['children'] = [c for c in safe['children'] if c['name'] != 'Stars']
    for c in safe['children']:
        if c['name'] == 'RotationButton':
            for comp in c['components']:
                if comp['type'] == 'Button':
                    comp['m_onClick'] = {'target': 'GameMaster', 'method': 'OnButtonRotation'}
    safe['children'].insert(0, {'name': 'LevelText', 'components': [
        rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[28, -24], sizeDelta=[320, 70]),
        {'type': 'Text', 'm_text': 'LEVEL1', 'm_fontSize': 46, 'm_alignment': 'MiddleLeft',
         'm_color': '#FFFFFFFF', 'm_raycastTarget': False}]})
    for c in canvas['children']:
        if c['name'] == 'FailedScreen':
            c['active'] = False  # shown by the game master at a game over
    canvas['children'].append(result_panel())
    return canvas


def result_panel():
    stars = [{'name': 'Star%d' % i, 'components': [rect(sizeDelta=[96, 96]),
              {'type': 'Image', 'm_sprite': 'textures/ui_star_off.png', 'm_raycastTarget': False}]} for i in range(5)]
    return {'name': 'ResultScreen', 'active': False, 'components': [
        rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -120], sizeDelta=[620, 520]),
        {'type': 'ResultScreenUI', 'm_friends': 'HudCanvas/ResultScreen/Friends', 'm_stars': 'HudCanvas/ResultScreen/Stars',
         'm_great': 'HudCanvas/ResultScreen/Great'}],
        'children': [
            {'name': 'Panel', 'components': [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                                             {'type': 'Image', 'm_sprite': 'textures/ui_panel.png', 'm_raycastTarget': False}]},
            {'name': 'Great', 'components': [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[0, -20], sizeDelta=[520, 110]),
                                             {'type': 'Image', 'm_sprite': 'textures/ui_panel.png', 'm_color': '#FFB93BFF', 'm_raycastTarget': False}],
             'children': [{'name': 'Title', 'components': [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                                                           {'type': 'Text', 'm_text': 'LEVEL CLEAR!', 'm_fontSize': 56, 'm_alignment': 'MiddleCenter',
                                                            'm_color': '#FFFFFFFF', 'm_raycastTarget': False},
                                                           {'type': 'SetLocalize', 'm_textId': 'level_clear'}]}]},
            {'name': 'Friends', 'components': [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -160], sizeDelta=[560, 220]),
                                               {'type': 'ResultFriendsUI', 'm_resultFaces': 'HudCanvas/ResultScreen/Friends/Row'}],
             'children': [{'name': 'Row', 'components': [
                 rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, 0], sizeDelta=[560, 72]),
                 {'type': 'HorizontalLayoutGroup', 'm_spacing': 6, 'm_childAlignment': 'MiddleCenter'},
                 {'type': 'ResultFacesUI', 'm_face': 'HudCanvas/ResultScreen/Friends/Row/Face',
                  'm_deadSprite': 'textures/ui_face_mask.png', 'm_colorFaceSprites': ['textures/ui_face.png'] * 6}],
                 'children': [{'name': 'Face', 'components': [rect(sizeDelta=[64, 64]),
                               {'type': 'Image', 'm_sprite': 'textures/ui_face.png', 'm_raycastTarget': False}]}]}]},
            # Placed below the face column by the result screen, in the column's frame.
            {'name': 'Stars', 'components': [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -280], sizeDelta=[540, 100]),
                                             {'type': 'HorizontalLayoutGroup', 'm_spacing': 8, 'm_childAlignment': 'MiddleCenter'},
                                             {'type': 'ResultStarsUI', 'm_starSprites': ['textures/ui_star_on.png', 'textures/ui_star_off.png'],
                                              'm_images': ['HudCanvas/ResultScreen/Stars/Star%d' % i for i in range(5)]}],
             'children': stars},
            {'name': 'TapToNext', 'components': [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], anchoredPosition=[0, 50], sizeDelta=[540, 60]),
                                                 {'type': 'Text', 'm_text': 'Tap to go on', 'm_fontSize': 34, 'm_alignment': 'MiddleCenter',
                                                  'm_color': '#55607AFF', 'm_raycastTarget': False},
                                                 {'type': 'SetLocalize', 'm_textId': 'tap_to_next'}]},
        ]}


def battle_scene(stages):
    confetti_points = [[-1.2, 1.6, 3], [1.2, 1.6, 3], [0, 2.0, 3.2]]
    return {'objects': [
        {'name': 'GameMaster', 'components': [
            {'type': 'AnimationDefine'},
            {'type': 'CharacterBank', 'm_playerCharaTemplate': 'templates/HeroBody', 'm_companionCharaTemplate': 'templates/FarmerBody',
             'm_modelList': ['models/Hero'] + ['models/Farmer%d' % i for i in range(5)], 'm_modelColor': MODEL_COLORS},
            {'type': 'VfxManager', 'm_vfxTemplate': ['templates/vfx/' + n for n in
                ['AttackSmoke', 'AttackSmoke2', 'WeAreFriend', 'Persuade', 'MonsterDeath', 'Damaged', 'Heal', 'Confetti']]},
            {'type': 'CorpsGameMaster',
             'm_mainCanvas': 'HudCanvas', 'm_corpsUnitTemplate': 'templates/CorpsUnit', 'm_inGameRT': 'HudCanvas/InGame',
             'm_uiMonsterLifegaugeTemplate': 'templates/ui/MonsterLifeGauge', 'm_uiCharaLifegaugeTemplate': 'templates/ui/CharaLifeGauge',
             'm_stageSubSceneName': stages, 'm_uiLevelText': 'HudCanvas/SafeArea/LevelText',
             'm_uiEvilsCount': 'HudCanvas/SafeArea/EvilsCount', 'm_fxConfettiTemplate': 'templates/FxConfetti', 'm_arrowTemplate': 'templates/Arrow',
             'm_uiTutorialEight': 'HudCanvas/SafeArea/Tutorial', 'm_uiRotationButton': 'HudCanvas/SafeArea/RotationButton',
             'm_uiFailedScreenObj': 'HudCanvas/FailedScreen', 'm_uiResultScreen': 'HudCanvas/ResultScreen',
             'm_confettiCamera': 'Main Camera'}]},
        # The follow offset and the view angle agree (the eye looks at the followed point),
        # and the field of view still frames the clear shot's dance 5 units away.
        {'name': 'Main Camera', 'tag': 'MainCamera', 'position': [0, 22, -20], 'rotation': [47.7, 0, 0], 'components': [
            {'type': 'Camera', 'm_fieldOfView': 34, 'm_nearClipPlane': 0.3, 'm_farClipPlane': 200, 'm_backgroundColor': '#9FD3F2FF'},
            {'type': 'GameCamera', 'm_eyeOffset': [0, 22, -20], 'm_eyeOffsetFive': [0, 0.5, -0.45],
             'm_gameClear': [0, 2.5, -5], 'm_gameClearLookatOffset': [0, 1.6, 0], 'm_confettiLocalPoint': confetti_points}]},
        {'name': 'Sun', 'rotation': [55, -30, 0], 'components': [
            {'type': 'Light', 'm_color': '#FFF1DBFF', 'm_intensity': 0.9, 'm_shadows': True, 'm_shadowStrength': 0.75},
            {'type': 'SceneLighting', 'm_ambientSkyColor': '#7F8DA8FF', 'm_ambientGroundColor': '#5E5648FF',
             'm_fog': True, 'm_fogColor': '#9FD3F2FF', 'm_fogStart': 60, 'm_fogEnd': 140, 'm_shadowDistance': 100}]},
        hud_canvas(),
    ]}


def prop(name, mesh, material, position, scale, rotation=None):
    o = {'name': name, 'layer': DEFAULT, 'position': position, 'scale': scale, 'components': [
        {'type': 'MeshRenderer', 'm_mesh': mesh, 'm_material': material}]}
    if mesh in ('cube', 'cylinder'):
        o['components'].append({'type': 'BoxCollider' if mesh == 'cube' else 'CapsuleCollider', 'm_size': [1, 1, 1]} if mesh == 'cube'
                               else {'type': 'CapsuleCollider', 'm_radius': 0.5, 'm_height': 2, 'm_direction': 1})
    if rotation:
        o['rotation'] = rotation
    return o


def tree(name, x, z, s):
    return {'name': name, 'layer': DEFAULT, 'position': [x, 0, z], 'scale': [s, s, s], 'children': [
        {'name': 'Trunk', 'position': [0, 0.8, 0], 'scale': [0.35, 0.8, 0.35], 'components': [
            {'type': 'MeshRenderer', 'm_mesh': 'cylinder', 'm_material': 'materials/stage_trunk'},
            {'type': 'CapsuleCollider', 'm_radius': 0.5, 'm_height': 2, 'm_direction': 1}]},
        {'name': 'Crown', 'position': [0, 2.3, 0], 'scale': [1.6, 1.6, 1.6], 'components': [
            {'type': 'MeshRenderer', 'm_mesh': 'sphere', 'm_material': 'materials/stage_leaves'}]}]}


def stage_length(index):
    return 60 + 20 * index


def stage(index, populated=True):
    """The field of stage `index`; `populated` adds its rings and monsters."""
    rng = random.Random(1000 + index)
    length = stage_length(index)
    objs = [
        {'name': 'StageEnvironments', 'components': [{'type': 'StageEnvironments', 'm_startPoint': 'StartPoint'}]},
        {'name': 'StartPoint', 'position': [0, 0.05, -length * 0.5 + 8]},
        # The field runs 30 units behind the start too, so the follow camera never sees past it.
        {'name': 'Ground', 'layer': GROUND, 'position': [0, -0.5, -15], 'scale': [26, 1, length + 30], 'components': [
            {'type': 'BoxCollider', 'm_size': [1, 1, 1]}],
         'children': [{'name': 'Surface', 'position': [0, 0.5, 0], 'scale': [0.1, 1, 0.1], 'components': [
             {'type': 'MeshRenderer', 'm_mesh': 'plane', 'm_material': 'materials/stage_ground_%d' % (index + 1)}]}]},
    ]
    # Hedges along both sides and trees beyond them frame the road.
    for side in (-1, 1):
        objs.append(prop('Hedge_%s' % ('L' if side < 0 else 'R'), 'cube', 'materials/stage_hedge',
                         [side * 13.5, 0.6, -15], [1.2, 1.2, length + 30]))
    # Hedges across both ends keep the corps on the field.
    for end, z in (('Back', -length * 0.5 - 30), ('Front', length * 0.5)):
        objs.append(prop('Hedge_%s' % end, 'cube', 'materials/stage_hedge', [0, 0.6, z], [28.2, 1.2, 1.2]))
        for k in range(int(length / 9)):
            z = -length * 0.5 + 5 + k * 9 + rng.uniform(-2, 2)
            objs.append(tree('Tree_%d_%d' % (side, k), side * rng.uniform(15.5, 18), z, rng.uniform(0.9, 1.4)))
    # A few rocks and flowers on the field.
    for k in range(4 + index * 2):
        x, z = rng.uniform(-10, 10), rng.uniform(-length * 0.3, length * 0.45)
        objs.append(prop('Rock_%d' % k, 'sphere', 'materials/stage_rock', [x, 0.2, z],
                         [rng.uniform(0.6, 1.2), rng.uniform(0.4, 0.7), rng.uniform(0.6, 1.2)]))
    if populated and index == 0:
        # The first stage teaches: one ring to recruit, then one lone monster to beat.
        start_z = -length * 0.5 + 8
        objs.append(farmers_circle('FarmersCircle_0', [0, 0.05, start_z + 10], 1, farmers=5))
        objs.append(monster('Monster_0', [0, 0, start_z + 30]))
    return {'objects': objs}


def materials():
    mats = {
        'hull_band': {'color': '#FFFFFFB3', 'texture': 'textures/tex_hull_band.png', 'transparent': True, 'unlit': True,
                      'doubleSided': True},
        'stage_hedge': {'color': '#4E9A44FF'},
        'stage_trunk': {'color': '#8A5A36FF'},
        'stage_leaves': {'color': '#5DBB4CFF'},
        'stage_rock': {'color': '#A8A39AFF'},
    }
    for i in range(len(STAGES)):
        # One texture tile per 4 units along both sides of the field.
        mats['stage_ground_%d' % (i + 1)] = {'color': '#B8C6AEFF', 'texture': 'textures/tex_ground.png',
                                             'mainTextureScale': [26 / 4, (stage_length(i) + 30) / 4]}
    for name, m in mats.items():
        write('materials/%s.json' % name, m)


def main():
    materials()
    write('templates/CorpsUnit.json', corps_unit())
    write('templates/HeroBody.json', hero_body())
    write('templates/Monster.json', monster_body())
    write('scenes/CorpsGameScene.json', battle_scene(STAGES))
    write('scenes/CorpsGameSceneEmpty.json', battle_scene(EMPTY_STAGES))
    for i, name in enumerate(STAGES):
        write('scenes/%s.json' % name, stage(i))
    for i, name in enumerate(EMPTY_STAGES):
        write('scenes/%s.json' % name, stage(i, populated=False))


if __name__ == '__main__':
    main()
