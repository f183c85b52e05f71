// One cycle of the game as a player taps it: the title, a guest served in
// the kitchen, the night's map, a cell entered and its battle won. The fight
// is the desktop program test's, with its keys replaced by the taps they
// stand for (a skill's key by its button, Space by the end-of-round button).
import assert from 'node:assert/strict';

const fight = `idle
tap cell 1 4
tap cell 5 4
idle
tap cell 5 4
wait 0.3
tap ZUIWinBattle.TransHeroActions/Skills/List/#0
tap cell 7 4
idle
wait 0.3
tap ZUIWinBattle.TransHeroActions/Skills/List/#0
tap cell 7 4
idle
tap cell 2 3
tap cell 5 3
idle
tap cell 1 2
tap cell 3 3
idle
tap cell 0 3
tap cell 2 4
idle
tap ZUIWinBattle.BtnEnd
idle
tap cell 5 4
wait 0.3
tap ZUIWinBattle.TransHeroActions/Skills/List/#0
tap cell 6 4
idle
wait 0.3
tap ZUIWinBattle.TransHeroActions/Skills/List/#0
tap cell 6 3
idle
tap cell 5 3
wait 0.3
wait 0.3
tap ZUIWinBattle.TransHeroActions/Skills/List/#1
tap cell 6 3
idle
tap cell 5 3
tap cell 6 3
idle
tap cell 6 3
wait 0.3
tap ZUIWinBattle.TransHeroActions/Skills/List/#0
tap cell 7 3
idle
tap cell 3 3
wait 0.3
tap ZUIWinBattle.TransHeroActions/Skills/List/#0
tap cell 7 3
idle
tap cell 3 3
wait 0.3
tap ZUIWinBattle.TransHeroActions/Skills/List/#0
tap cell 7 3
idle
check won`;

const steps = `idle
check title
tap ZUIWinTitle/BtnEnter
idle
check kitchen
tap ZUIWinCook.CGroupListGuest/#0
wait 0.4
tap ZUIWinCook.CGroupInfoGuest/BtnAccept
idle
tap ZUIWinCook.CGroupListDish/#0
wait 0.4
tap ZUIWinCook.CGroupInfoDish/List/#0
tap ZUIWinCook.CGroupInfoDish/List/#1
tap ZUIWinCook.CGroupInfoDish/Head
idle
tap ZUIWinCook.BtnCook
idle
check cooked
tap ZUIWinCook.BtnServe
idle
check map
tap ZUIWinBattle.RTransWorldMap/Objs/4,2
tap ZUIWinBattle.BtnAdEnter
idle
check entered
${fight}`;

const seen = {};
const checks = {
  title: (d) => assert.deepEqual(d.Scenes, ['Title']),
  kitchen: (d) => assert.deepEqual(d.Scenes, ['Cook']),
  cooked: (d) => assert.ok(d.Persist.Money < 5000, `money ${d.Persist.Money}: the dish was not bought`),
  map: (d) => {
    assert.deepEqual(d.Scenes, ['BattleBase']);
    assert.ok(d.Persist.Money > seen.cooked.Persist.Money, 'the guest paid for the dish');
  },
  entered: (d) => assert.deepEqual(d.Scenes, ['BattleBase', '100001']),
  won: (d) => assert.equal(d.Persist.BattleData.IsOver, true, 'the battle is won'),
};

export const kLoop = {
  steps: steps.split('\n'),
  check(name, dump) {
    seen[name] = dump;
    checks[name](dump);
    assert.equal(dump.BlockDepth, 0, `${name}: an input block is left up`);
  },
};
