// DXF drawings on the page: the example that dimensions every hole of examples/part.dxf
// with pick-centres gives the runner's DXF and journal byte for byte; a drawing opened
// with "Open" and dimensioned with the mouse (clicks snapping to its points) records a
// session that the runner, the drawing beside it, plays to the same DXF.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {copyFileSync, readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {done, downloaded, hostCalls, openPage, pixelOf, runHost, settled, setUp, sourceDir, tearDown,
    write} from './support.mjs';

before(setUp);
after(tearDown);

const part = join(sourceDir, 'examples', 'part.dxf');

test('?session=dimension-holes gives the runner\'s DXF and journal', async () => {
    const dxf = write('holes-native/part-dimensioned.dxf', '');
    const journal = runHost(join(sourceDir, 'examples', 'dimension-holes.session'), ['--dxf', dxf, '--journal', '-']);
    const shown = await openPage('?session=dimension-holes');
    assert.deepEqual(readFileSync((await downloaded(shown.page, 'DXF')).path), readFileSync(dxf));
    assert.equal((await downloaded(shown.page, 'Journal')).text, journal);
    assert.ok(await shown.page.locator('#drawing .loaded-drawing circle').count() >= 15, 'the drawing is drawn');
    await shown.page.screenshot({path: write('screenshots/dimension-holes.png', '')});
    await done(shown);
});

test('a drawing opened and dimensioned with the mouse gives the runner\'s DXF', async () => {
    const shown = await openPage();
    const {page} = shown;
    await page.getByLabel('Open').setInputFiles(part);
    await page.waitForFunction(() => /part\.dxf opened/.test(document.getElementById('info').textContent));
    const centres = await page.evaluate(() =>
        window.ordinateMarker.scene().drawing.filter((e) => e.circle && e.circle[2] < 6).map((e) => e.circle));
    assert.ok(centres.length >= 4);
    const click = async (x, y, options = {}) => {
        const at = await pixelOf(page, x, y);
        await page.mouse.move(at.x + 2, at.y - 1, {steps: 3});
        await settled(page);
        await page.mouse.click(at.x + 2, at.y - 1, options);
        await settled(page);
    };
    const [ox, oy] = centres[0];
    await click(ox, oy);  // the origin at a hole's centre
    for (const [x, y] of centres.slice(1, 4)) await click(x, y);
    await click(ox, oy, {button: 'right'});
    await click(ox + 10, oy - 40);  // the X row
    await click(ox - 40, oy + 10);  // the Y row
    const record = (await downloaded(page, 'Session')).text;
    assert.match(record, /^drawing "part\.dxf"$/m);
    assert.match(record, new RegExp(`^pick ${centres[1][0]} ${centres[1][1]}$`, 'm'), 'snapped to the centre');
    const pageDxf = await downloaded(page, 'DXF');
    assert.match(pageDxf.path, /part-dimensioned\.dxf$/);
    const journal = await page.evaluate(() => window.ordinateMarker.journal());

    const recordFile = write('opened/record.session', record);
    copyFileSync(part, join(dirname(recordFile), 'part.dxf'));
    const replayDxf = write('opened/replay.dxf', '');
    assert.deepEqual(hostCalls(runHost(recordFile, ['--dxf', replayDxf, '--journal', '-'])), hostCalls(journal));
    assert.deepEqual(readFileSync(pageDxf.path), readFileSync(replayDxf));
    await done(shown);
});
