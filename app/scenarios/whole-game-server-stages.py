#!/usr/bin/env python3
# Writes the whole-game scenarios' stage tables from the shipped ones: the same rows, stories and
# rewards, with every enemy and boss at 1 hit point so a scenario plays through in CI time.
# Run after changing Resources/server/vivane/stage_*_table_data.json.
import json
import os

here = os.path.dirname(os.path.abspath(__file__))
shipped = os.path.join(here, '..', '..', 'Resources', 'server', 'vivane')
served = os.path.join(here, 'whole-game-server', 'vivane')
for stage in range(1, 9):
    name = 'stage_%d_table_data.json' % stage
    with open(os.path.join(shipped, name), encoding='utf-8') as f:
        table = json.load(f)
    for row in table['data']:
        row['hp'] = '1'
        row['boss_hp'] = '1'
    with open(os.path.join(served, name), 'w', encoding='utf-8') as f:
        f.write(json.dumps(table, indent=1, ensure_ascii=False) + '\n')
