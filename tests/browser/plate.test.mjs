// The plate example played on the page gives the runner's journal, byte for byte,
// served and opened from its file alike; the drawing and the DXF too.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {done, downloaded, openPage, read, runHost, setUp, sourceDir, tearDown, write} from './support.mjs';

before(setUp);
after(tearDown);

const plate = join(sourceDir, 'examples', 'plate.session');

function native() {
    const svg = write('plate-native/plate.svg', '');
    const dxf = write('plate-native/plate.dxf', '');
    const journal = runHost(plate, ['--svg', svg, '--dxf', dxf, '--journal', '-']);
    return {journal, svg: read(svg), dxf: read(dxf)};
}

test('?session=plate gives the runner\'s journal, picture and DXF', async () => {
    const expected = native();
    const shown = await openPage('?session=plate');
    assert.equal((await downloaded(shown.page, 'Journal')).text, expected.journal);
    assert.equal((await downloaded(shown.page, 'SVG')).text, expected.svg);
    assert.equal((await downloaded(shown.page, 'DXF')).text, expected.dxf);
    assert.match(await shown.page.locator('#info').textContent(), /plate\.session played/);
    await shown.page.screenshot({path: write('screenshots/plate.png', '')});
    await done(shown);
});

test('the page works opened from its file', async () => {
    const expected = native();
    const shown = await openPage('?session=plate', {file: true});
    assert.match(shown.page.url(), /^file:/);
    assert.equal(await shown.page.evaluate(() => window.ordinateMarker.journal()), expected.journal);
    await done(shown);
});

test('a session file opened with "Open" plays as the example does', async () => {
    const expected = native();
    const shown = await openPage();
    await shown.page.getByLabel('Open').setInputFiles(plate);
    await shown.page.waitForFunction(() => /plate\.session played/.test(document.getElementById('info').textContent));
    assert.equal((await downloaded(shown.page, 'Journal')).text, expected.journal);
    await done(shown);
});
