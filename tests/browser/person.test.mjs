// What a person meets on the page: help and the prompt before the mouse moves, Open
// naming what is open (a session after a drawing, a drawing after a session), All holes,
// the snap marker, Undo (the button and Ctrl+Z), errors over the drawing with the file's
// own name, and the record of an All holes session, which the runner replays to the same
// host calls. The drawings are made here.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {done, downloaded, hostCalls, openPage, pixelOf, reach, runHost, settled, setUp, tearDown, write} from
    './support.mjs';

before(setUp);
after(tearDown);

// A plate whose corner is not at (0, 0): an edge from (110, 210) to (190, 260) and two
// holes, at (130, 230) r 4 and (170, 245) r 3. Its extents' lower-left corner is (110, 210).
function dxf(entities) {
    const groups = ['0', 'SECTION', '2', 'ENTITIES'];
    for (const e of entities) {
        if (e.line) groups.push('0', 'LINE', '8', '0', '10', e.line[0], '20', e.line[1], '11', e.line[2], '21', e.line[3]);
        if (e.circle) groups.push('0', 'CIRCLE', '8', '0', '10', e.circle[0], '20', e.circle[1], '40', e.circle[2]);
    }
    groups.push('0', 'ENDSEC', '0', 'EOF');
    return groups.join('\n') + '\n';
}
const holes = [[130, 230], [170, 245]];
const plateDxf = dxf([{line: [110, 210, 190, 260]}, {circle: [...holes[0], 4]}, {circle: [...holes[1], 3]}]);

async function open(page, name, text) {
    await page.locator('#open').setInputFiles({name, mimeType: 'application/octet-stream', buffer: Buffer.from(text)});
    await settled(page);
}

const person = (page) => page.evaluate(() => window.ordinateMarker.person());
const record = (page) => page.evaluate(() => window.ordinateMarker.record());
const journal = (page) => page.evaluate(() => window.ordinateMarker.journal());
const dimensions = (page) => page.evaluate(() => window.ordinateMarker.scene().dimensions.length);

async function click(page, x, y, options = {}) {
    const at = await reach(page, x, y);
    await page.mouse.click(at.x, at.y, options);
    await settled(page);
}

test('opened fresh, the page shows its help in Korean and English and the prompt before the mouse moves', async () => {
    const shown = await openPage();
    const {page} = shown;
    assert.match(await page.locator('#help [lang="ko"]').textContent(), /원점/);
    assert.match(await page.locator('#help-en').textContent(), /Click the origin/);
    assert.ok(await page.locator('#help').isVisible());
    const prompt = await page.locator('#prompt').textContent();
    assert.notEqual(prompt, '', 'the first step\'s prompt, with no motion yet');
    assert.equal(prompt, (await page.evaluate(() => window.ordinateMarker.state())).prompt);
    assert.match(await record(page), /^start$/m, 'the record starts the command as the page did');
    // Open is a button of its own; the file input is hidden behind it.
    assert.equal(await page.getByRole('button', {name: 'Open…'}).count(), 1);
    assert.equal(await page.locator('#open').isVisible(), false);
    await page.screenshot({path: write('screenshots/fresh.png', '')});
    await done(shown);
});

test('Open names the drawing; a session opened after it plays on it, a drawing after a session too', async () => {
    const shown = await openPage();
    const {page} = shown;
    await open(page, 'plate.dxf', plateDxf);
    assert.equal(await page.locator('#opened').textContent(), 'plate.dxf');
    // A session after the drawing: the drawing stands for its drawing line.
    const session = 'drawing "elsewhere.dxf"\npick-corner lower-left\npick-centres\nconfirm\npick 150 190\npick 90 230\n';
    await open(page, 'holes.session', session);
    assert.equal(await page.locator('#opened').textContent(), 'holes.session + plate.dxf');
    assert.equal(await dimensions(page), 4, 'two holes, an X and a Y value each');
    assert.equal(await page.locator('#notice').isVisible(), false);
    // As ryn-host --drawing plate.dxf holes.session plays it: the same host calls and DXF.
    const drawingFile = write('opened/plate.dxf', plateDxf);
    const nativeDxf = write('opened/native.dxf', '');
    const native = runHost(write('opened/holes.session', session), ['--drawing', drawingFile, '--dxf', nativeDxf,
        '--journal', '-']);
    assert.deepEqual(hostCalls(await journal(page)), hostCalls(native));
    assert.deepEqual(readFileSync((await downloaded(page, 'DXF')).path), readFileSync(nativeDxf));
    await done(shown);

    // A session first, whose drawing the page does not have: it waits for it, and says so.
    const again = await openPage();
    await open(again.page, 'holes.session', session.replace('elsewhere.dxf', 'plate.dxf'));
    assert.ok(await again.page.locator('#notice').isVisible());
    assert.match(await again.page.locator('#notice-text').textContent(), /holes\.session needs its drawing plate\.dxf/);
    assert.doesNotMatch(await again.page.locator('#notice-text').textContent(), /\/page\//);
    await open(again.page, 'plate.dxf', plateDxf);
    assert.equal(await again.page.locator('#notice').isVisible(), false);
    assert.equal(await dimensions(again.page), 4);
    assert.equal(await again.page.locator('#opened').textContent(), 'holes.session + plate.dxf');
    await done(again);
});

test('All holes picks the corner, every centre and the confirm; the rows by mouse; Undo and Ctrl+Z take uses back', async () => {
    const shown = await openPage();
    const {page} = shown;
    await open(page, 'plate.dxf', plateDxf);
    await page.getByRole('button', {name: 'All holes'}).click();
    await settled(page);
    assert.match(await record(page), /^pick-corner lower-left\npick-centres\nconfirm\n$/m);
    assert.equal((await person(page)).points, 2);
    assert.match(await page.locator('#points').textContent(), /^2 points/);
    assert.match(await journal(page), /^event \d+: code 1 pick \(110, 210\)/m, 'the origin at the lower-left corner');
    // At the X row's step: the preview follows the mouse below the plate.
    await reach(page, 150, 190);
    assert.ok((await page.evaluate(() => window.ordinateMarker.scene().previews.length)) >= 2);
    await click(page, 150, 190);
    await click(page, 90, 230);
    assert.equal(await dimensions(page), 4);
    await page.screenshot({path: write('screenshots/all-holes.png', '')});

    // The record, beside the drawing, replays natively to the same host calls.
    const recordFile = write('all-holes/record.session', await record(page));
    write('all-holes/plate.dxf', plateDxf);
    assert.deepEqual(hostCalls(runHost(recordFile)), hostCalls(await journal(page)));

    // Undo, the button: the use's dimensions go; a second use, then Ctrl+Z.
    await page.getByRole('button', {name: 'Undo'}).click();
    await settled(page);
    assert.equal(await dimensions(page), 0);
    await page.getByRole('button', {name: 'All holes'}).click();
    await settled(page);
    await click(page, 150, 180);
    await click(page, 80, 230);
    assert.equal(await dimensions(page), 4);
    await page.locator('#drawing').hover();
    await page.keyboard.press('Control+z');
    await settled(page);
    assert.equal(await dimensions(page), 0);
    assert.equal((await record(page)).match(/^undo$/gm).length, 2);
    assert.match(await journal(page), /^undo: the last use of the command is taken back, 2 segment\(s\) with 4 dimension\(s\)/m);
    const undone = write('all-holes/undone.session', await record(page));
    assert.deepEqual(hostCalls(runHost(undone)), hostCalls(await journal(page)));
    await done(shown);
});

test('All holes on a drawing without holes says so and changes nothing', async () => {
    const shown = await openPage();
    const {page} = shown;
    await open(page, 'edges.dxf', dxf([{line: [0, 0, 50, 20]}, {line: [50, 20, 10, 40]}]));
    const before = {record: await record(page), journal: await journal(page)};
    await page.getByRole('button', {name: 'All holes'}).click();
    await settled(page);
    assert.ok(await page.locator('#notice').isVisible());
    assert.match(await page.locator('#notice-text').textContent(), /No hole in this drawing/);
    assert.equal(await record(page), before.record);
    assert.equal(await journal(page), before.journal);
    await done(shown);
});

test('the snap marker shows where a click near a centre will pick, and the status its coordinates', async () => {
    const shown = await openPage();
    const {page} = shown;
    await open(page, 'plate.dxf', plateDxf);
    const centre = await pixelOf(page, ...holes[0]);
    await page.mouse.move(centre.x + 3, centre.y - 2, {steps: 3});
    await settled(page);
    assert.deepEqual(await page.evaluate(() => window.ordinateMarker.aim()), {snapped: true, x: 130, y: 230, element: 0});
    assert.equal(await page.locator('#position').textContent(), 'snap 130, 230');
    const marker = async () => page.evaluate(([x, y]) => {
        const canvas = document.getElementById('live');
        const ratio = canvas.width / canvas.clientWidth;
        const box = document.getElementById('drawing').getBoundingClientRect();
        const [cx, cy] = [(x - box.left) * ratio, (y - box.top) * ratio];
        const half = Math.ceil(8 * ratio);
        const pixels = canvas.getContext('2d').getImageData(cx - half, cy - half, 2 * half, 2 * half).data;
        let count = 0;
        for (let i = 0; i < pixels.length; i += 4) {
            if (pixels[i + 3] >= 96 && Math.abs(pixels[i] - 0xe0) < 40 && Math.abs(pixels[i + 1] - 0x60) < 50 &&
                pixels[i + 2] < 60)
                count++;
        }
        return count;
    }, [centre.x, centre.y]);
    assert.ok((await marker()) >= 12, 'a marker around the centre');
    // Far from every point: no marker, the raw cursor.
    const away = await pixelOf(page, 150, 220);
    await page.mouse.move(away.x, away.y, {steps: 3});
    await settled(page);
    assert.equal((await page.evaluate(() => window.ordinateMarker.aim())).snapped, false);
    assert.doesNotMatch(await page.locator('#position').textContent(), /snap/);
    assert.equal(await marker(), 0);
    // The pick goes where the marker was.
    await page.mouse.move(centre.x + 3, centre.y - 2, {steps: 2});
    await settled(page);
    await page.mouse.click(centre.x + 3, centre.y - 2);
    await settled(page);
    assert.match(await record(page), /^pick 130 230$/m);
    await done(shown);
});

test('a broken drawing is said over the drawing with its own name and no internal path', async () => {
    const shown = await openPage();
    const {page} = shown;
    await open(page, 'junk.dxf', 'this is not a drawing\n');
    assert.ok(await page.locator('#notice').isVisible());
    const said = await page.locator('#notice-text').textContent();
    assert.match(said, /^junk\.dxf/);
    assert.doesNotMatch(said, /\/page\//);
    assert.doesNotMatch(said, /ryn-host/);
    await page.getByRole('button', {name: 'Dismiss'}).click();
    assert.equal(await page.locator('#notice').isVisible(), false);
    await done(shown);
});

test('a drawing that cannot take the dimensions gives no DXF, and the person is told why', async () => {
    const shown = await openPage();
    const {page} = shown;
    // A $HANDSEED that is no hexadecimal number: the plate is drawn, but no new handle can
    // be given safely.
    const header = ['0', 'SECTION', '2', 'HEADER', '9', '$HANDSEED', '5', 'ZZ', '0', 'ENDSEC'].join('\n') + '\n';
    await open(page, 'seedless.dxf', header + plateDxf);
    await page.getByRole('button', {name: 'All holes'}).click();
    await settled(page);
    await click(page, 150, 190);
    await click(page, 90, 230);
    assert.equal(await dimensions(page), 4);
    let downloads = 0;
    page.on('download', () => ++downloads);
    await page.getByRole('button', {name: 'DXF'}).click();
    await settled(page);
    assert.ok(await page.locator('#notice').isVisible());
    assert.match(await page.locator('#notice-text').textContent(),
        /^The dimensions cannot be written into seedless\.dxf: its \$HANDSEED .*ZZ.* is no hexadecimal number/);
    assert.equal(downloads, 0, 'no file for a drawing the dimensions cannot be written into');
    await done(shown);
});

test('the rows\' preview stays in sight: the view grows as the cursor takes the row beyond it', async () => {
    const shown = await openPage();
    const {page} = shown;
    await open(page, 'plate.dxf', plateDxf);
    await page.getByRole('button', {name: 'All holes'}).click();
    await settled(page);
    const scale = (await page.evaluate(() => window.ordinateMarker.view())).scale;
    await reach(page, 150, 120);  // far below the plate
    assert.ok((await page.evaluate(() => window.ordinateMarker.view())).scale < scale, 'zoomed out');
    // Every preview's measured point and row end lie within the drawing area.
    const inside = await page.evaluate(() => {
        const view = window.ordinateMarker.view();
        const box = document.getElementById('drawing').getBoundingClientRect();
        return window.ordinateMarker.scene().previews.every((d) => [d.measured, d.labelAt].every(([x, y]) => {
            const [px, py] = [view.ox + x * view.scale, view.oy - y * view.scale];
            return px >= 0 && px <= box.width && py >= 0 && py <= box.height;
        }));
    });
    assert.ok(inside);
    await done(shown);
});
