// A person's use of the command with the real mouse (moves, clicks, the right button)
// after the plate example: the record the page keeps is a session that the runner plays
// to the same host calls and the same picture.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {done, downloaded, hostCalls, openPage, pixelOf, reach, read, runHost, settled, setUp, tearDown, write} from
    './support.mjs';

before(setUp);
after(tearDown);

// Moves the mouse in small steps to a drawing point (the view growing on the way when it
// lies beyond the area), then clicks there off by a pixel or two, so that the click must snap.
async function clickNear(page, x, y, {button = 'left', off = [2, -1]} = {}) {
    const at = await reach(page, x, y, {off});
    await page.mouse.click(at.x, at.y, {button});
    await settled(page);
}

test('a mouse session records what the runner replays to the same calls and picture', async () => {
    const shown = await openPage('?session=plate');
    const {page} = shown;
    // A new use: the origin at the plate's corner, three holes, the confirm with the right
    // button, then the X row above the plate and the Y row to its left.
    await clickNear(page, 0, 0);
    for (const [x, y] of [[20, 20], [60, 60], [100, 40]]) await clickNear(page, x, y);
    await clickNear(page, 50, 40, {button: 'right', off: [0, 0]});
    const before = await page.evaluate(() => window.ordinateMarker.inputs());
    await clickNear(page, 50, 110, {off: [0, 0]});
    await clickNear(page, -30, 30, {off: [0, 0]});
    assert.ok(before > 5, 'the motions went to the host as events');

    const record = (await downloaded(page, 'Session')).text;
    const journal = (await downloaded(page, 'Journal')).text;
    const svg = (await downloaded(page, 'SVG')).text;
    assert.match(record, /^pick 0 0$/m, 'the origin pick snapped to the corner');
    assert.match(record, /^pick 60 60$/m, 'a hole pick snapped to its centre');
    assert.match(record, /^confirm$/m);
    assert.match(record, /^move /m);
    const state = await page.evaluate(() => window.ordinateMarker.state());
    assert.equal((record.split('confirm\n').pop().match(/^pick /gm) || []).length, 2,
        'after the confirm, the X row and the Y row were both picked on the drawing');
    assert.equal(state.running, false, 'the Y row ends the use; the next event would start the next one');

    const replaySvg = write('mouse/replay.svg', '');
    const replayJournal = runHost(write('mouse/record.session', record), ['--svg', replaySvg, '--journal', '-']);
    assert.deepEqual(hostCalls(replayJournal), hostCalls(journal));
    assert.equal(read(replaySvg), svg);
    assert.ok((svg.match(/<line/g) || []).length > 20);
    await page.screenshot({path: write('screenshots/mouse.png', '')});
    await done(shown);
});

test('the live row follows the cursor; wheel and a middle drag change only the view', async () => {
    const shown = await openPage('?session=plate');
    const {page} = shown;
    await clickNear(page, 0, 0);
    await clickNear(page, 20, 20);
    await clickNear(page, 100, 40);
    await clickNear(page, 0, 0, {button: 'right', off: [0, 0]});
    const above = await pixelOf(page, 50, 100);
    await page.mouse.move(above.x, above.y, {steps: 3});
    await settled(page);
    const previews = await page.evaluate(() => window.ordinateMarker.scene().previews.length);
    assert.ok(previews >= 2, 'the row is shown while the cursor moves');
    // The previews are painted on the live canvas in their layer's colour.
    const painted = await page.evaluate(() => {
        const canvas = document.getElementById('live');
        const colour = window.ordinateMarker.scene().previews[0].colour;
        const wanted = [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16));
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let count = 0;
        for (let i = 0; i < pixels.length; i += 4) {
            if (pixels[i + 3] >= 64 && wanted.every((c, k) => Math.abs(pixels[i + k] - c) <= 24)) count++;
        }
        return count;
    });
    assert.ok(painted >= 100, `the previews are painted (${painted} pixels of their colour)`);

    const inputs = await page.evaluate(() => window.ordinateMarker.inputs());
    const scale = await page.evaluate(() => window.ordinateMarker.view().scale);
    await page.mouse.wheel(0, -100);
    assert.ok((await page.evaluate(() => window.ordinateMarker.view().scale)) > scale);
    const from = await page.evaluate(() => window.ordinateMarker.view().ox);
    await page.mouse.down({button: 'middle'});
    await page.mouse.move(above.x + 40, above.y, {steps: 2});
    await page.mouse.up({button: 'middle'});
    assert.ok(Math.abs((await page.evaluate(() => window.ordinateMarker.view().ox)) - (from + 40)) < 1e-9);
    assert.equal(await page.evaluate(() => window.ordinateMarker.inputs()), inputs, 'no event for the view');
    await done(shown);
});

test('in shape indication a click on a dimension picks that element', async () => {
    const shown = await openPage('?session=shape');
    const {page} = shown;
    await clickNear(page, 0, 0);
    await clickNear(page, 30, 30, {button: 'right', off: [0, 0]});  // the confirm: shape indication
    await clickNear(page, 35, 10, {off: [1, 2]});  // on the dimension placed from (10, 10) to (60, 10)
    const record = await page.evaluate(() => window.ordinateMarker.record());
    assert.match(record, /^pick-element 101 at 35\.\d+ 9\.\d+$/m);
    const journal = await page.evaluate(() => window.ordinateMarker.journal());
    assert.deepEqual(hostCalls(runHost(write('shape/record.session', record))), hostCalls(journal));
    await done(shown);
});
