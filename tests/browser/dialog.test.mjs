// The settings dialog on the page: the plug-in's own dialog (template 12017, the headless
// window system), modal, changed with the mouse and with Tab and Space; Enter and Escape
// do nothing in it. What was done there goes into the record as dialog lines, and the
// runner replays the record to the same host calls.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {checkBox, dialogLook, done, hostCalls, layerEdit, openPage, pixelOf, runHost, settled, setUp, tearDown,
    write} from './support.mjs';

before(setUp);
after(tearDown);

const kOk = 1;

// The first event after a use has ended starts the next use, so the confirm (after a
// motion, or on a fresh page at once) is at the origin prompt: the dialog opens.
async function openDialog(page, {moveFirst = true} = {}) {
    if (moveFirst) {
        await page.locator('#drawing').hover({position: {x: 5, y: 5}});
        await settled(page);
    }
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('settings').open);
}

const control = (page, id) => page.locator(`#settings-body [data-id="${id}"]`);

function registryValue(registry, name) {
    const line = registry.split('\n').find((l) => l.startsWith(`V 1 "${name}" `));
    return line && line.slice(`V 1 "${name}" `.length);
}

async function replayed(page, name) {
    const record = await page.evaluate(() => window.ordinateMarker.record());
    const journal = await page.evaluate(() => window.ordinateMarker.journal());
    const replay = runHost(write(`${name}/record.session`, record));
    assert.deepEqual(hostCalls(replay), hostCalls(journal));
    return record;
}

test('the mouse: the check box turns the layer field on, a layer typed, OK saves', async () => {
    const shown = await openPage();
    const {page} = shown;
    await openDialog(page, {moveFirst: false});
    let look = await dialogLook(page);
    assert.equal(look.modal, true);
    assert.equal(look.controls[checkBox].checked, true);
    assert.equal(look.controls[layerEdit].enabled, false);
    await page.screenshot({path: write('screenshots/dialog.png', '')});

    await control(page, checkBox).click();
    look = await dialogLook(page);
    assert.equal(look.controls[checkBox].checked, false);
    assert.equal(look.controls[layerEdit].enabled, true);
    await control(page, layerEdit).fill('12');
    await control(page, kOk).click();
    await page.waitForFunction(() => !document.getElementById('settings').open);
    await settled(page);
    const registry = await page.evaluate(() => localStorage.getItem('OrdinateMarker.registry'));
    assert.equal(registryValue(registry, 'mIsCurLayer'), '"0%00"');
    assert.equal(registryValue(registry, 'mLayer'), '"12%00"');
    const record = await replayed(page, 'dialog-mouse');
    assert.match(record, /^dialog click 12014\ndialog type 12015 "12"\ndialog click 1\nconfirm$/m);
    await done(shown);
});

test('the keys: Tab moves the focus, Space presses; Enter and Escape do nothing', async () => {
    const shown = await openPage();
    const {page} = shown;
    await openDialog(page);
    const first = await dialogLook(page);
    for (const key of ['Enter', 'Escape', 'Escape', 'Escape']) {
        await page.keyboard.press(key);
        assert.deepEqual(await dialogLook(page), first, `${key} changes nothing`);
    }
    // Tab until the check box has the focus, then Space turns it off.
    for (let i = 0; i < 6 && !(await dialogLook(page)).controls[checkBox].focused; i++) await page.keyboard.press('Tab');
    assert.equal((await dialogLook(page)).controls[checkBox].focused, true);
    await page.keyboard.press('Space');
    assert.equal((await dialogLook(page)).controls[checkBox].checked, false);
    assert.equal((await dialogLook(page)).controls[layerEdit].enabled, true);
    for (let i = 0; i < 6 && !(await dialogLook(page)).controls[kOk].focused; i++) await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => !document.getElementById('settings').open);
    await settled(page);
    const registry = await page.evaluate(() => localStorage.getItem('OrdinateMarker.registry'));
    assert.equal(registryValue(registry, 'mIsCurLayer'), '"0%00"');
    const record = await replayed(page, 'dialog-keys');
    assert.match(record, /^dialog key enter\n(dialog key escape\n){3}(dialog key tab\n)+dialog click 12014\n/m);
    await done(shown);
});

test('Cancel saves nothing', async () => {
    const shown = await openPage();
    const {page} = shown;
    await openDialog(page, {moveFirst: false});
    await control(page, checkBox).click();
    await control(page, layerEdit).fill('31');
    await control(page, 2).click();
    await page.waitForFunction(() => !document.getElementById('settings').open);
    await settled(page);
    const registry = await page.evaluate(() => localStorage.getItem('OrdinateMarker.registry'));
    assert.notEqual(registryValue(registry, 'mIsCurLayer'), '"0%00"');
    assert.notEqual(registryValue(registry, 'mLayer'), '"31%00"');
    assert.match(await replayed(page, 'dialog-cancel'), /^dialog click 12014\ndialog type 12015 "31"\ndialog click 2\nconfirm$/m);
    await done(shown);
});

test('while the dialog is open the drawing takes no input', async () => {
    const shown = await openPage('?session=plate');
    const {page} = shown;
    // The plate's use ended; a confirm is the next use's, at its origin prompt.
    await openDialog(page);
    const inputs = await page.evaluate(() => window.ordinateMarker.inputs());
    const at = await pixelOf(page, 20, 20);
    await page.mouse.click(at.x, at.y, {force: true});
    await page.mouse.click(at.x, at.y, {button: 'right'});
    await page.mouse.move(at.x + 30, at.y + 30);
    assert.equal(await page.evaluate(() => window.ordinateMarker.inputs()), inputs);
    assert.equal((await dialogLook(page)).open, true);
    await page.locator('#settings-close').click();
    await page.waitForFunction(() => !document.getElementById('settings').open);
    await settled(page);
    assert.match(await page.evaluate(() => window.ordinateMarker.record()), /^dialog close\nconfirm$/m);
    await done(shown);
});
