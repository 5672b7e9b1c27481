// A Korean layer text typed through the browser's input (insertText, as an input
// method gives it) is stored as its code page 949 bytes, and the dialog shows it again
// after a reload: the registry lives in the browser's local storage.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {checkBox, dialogLook, done, layerEdit, openPage, settled, setUp, tearDown} from './support.mjs';

before(setUp);
after(tearDown);

const kLayerText = '도면층 가공';

// The registry file's quoted bytes: %XX for every byte outside 0x20..0x7E, '"' and '%'.
function bytesOf(quoted) {
    const bytes = [];
    for (let i = 0; i < quoted.length; i++) {
        if (quoted[i] === '%') {
            bytes.push(parseInt(quoted.slice(i + 1, i + 3), 16));
            i += 2;
        } else {
            bytes.push(quoted.charCodeAt(i));
        }
    }
    return Buffer.from(bytes);
}

async function openDialog(page) {
    await page.locator('#drawing').hover({position: {x: 5, y: 5}});
    await settled(page);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('settings').open);
}

test('a Korean layer text is saved as code page 949 and shown after a reload', async () => {
    const cp949 = execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP949'], {input: kLayerText});
    const shown = await openPage();
    const {page, context} = shown;
    await openDialog(page);
    await page.locator(`#settings-body [data-id="${checkBox}"]`).click();
    await page.locator(`#settings-body [data-id="${layerEdit}"]`).focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.insertText(kLayerText);
    await page.locator('#settings-body [data-id="1"]').click();
    await page.waitForFunction(() => !document.getElementById('settings').open);
    await settled(page);

    const registry = await page.evaluate(() => localStorage.getItem('OrdinateMarker.registry'));
    const line = registry.split('\n').find((l) => l.startsWith('V 1 "mLayer" '));
    const quoted = line.slice('V 1 "mLayer" '.length).replace(/^"|"$/g, '');
    assert.deepEqual(bytesOf(quoted), Buffer.concat([cp949, Buffer.from([0])]));
    const record = await page.evaluate(() => window.ordinateMarker.record());
    assert.ok(record.includes('dialog type 12015 "도면층 가공"'), record);

    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await openDialog(page);
    const look = await dialogLook(page);
    assert.equal(look.controls[checkBox].checked, false);
    assert.equal(look.controls[layerEdit].value, kLayerText);
    await page.getByRole('button', {name: 'Close'}).click();
    await settled(page);
    // The control that clears it.
    await page.getByRole('button', {name: 'Clear settings'}).click();
    assert.equal(await page.evaluate(() => localStorage.getItem('OrdinateMarker.registry')), null);
    await done({page, context, problems: shown.problems});
});
