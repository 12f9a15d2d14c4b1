"""JSON output that keeps short lists and objects on one line, for files read by people."""
import json
import os

WIDTH = 110


def _fmt_number(v):
    if isinstance(v, float):
        r = round(v, 4)
        if r == int(r):
            return str(int(r))
        return repr(r)
    return json.dumps(v)


def _compact(v):
    if isinstance(v, dict):
        return '{ ' + ', '.join(json.dumps(k) + ': ' + _compact(x) for k, x in v.items()) + ' }' if v else '{}'
    if isinstance(v, list):
        return '[' + ', '.join(_compact(x) for x in v) + ']'
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return _fmt_number(v)
    return json.dumps(v, ensure_ascii=False)


def dumps(v, indent=0):
    flat = _compact(v)
    if len(flat) + indent <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = ' ' * (indent + 2)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ': ' + dumps(x, indent + 2) for k, x in v.items()]
        return '{\n' + ',\n'.join(items) + '\n' + ' ' * indent + '}'
    items = [pad + dumps(x, indent + 2) for x in v]
    return '[\n' + ',\n'.join(items) + '\n' + ' ' * indent + ']'


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(dumps(data) + '\n')
