// Drives AsyncDialogProbe as the page will: the confirm is an asynchronous call, and
// while the dialog waits for the person the event loop goes on (timers fire, nothing
// blocks). Usage: node async-dialog.cjs <om_async_dialog_probe.js>
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');

const kCheckBox = 12014;
const kEdit = 12015;
const kOk = 1;
const kCancel = 2;
const kWalkAway = 0;
const kSpace = -1;
const kTab = -2;
const kFailAfterResume = -3;
const IDOK = 1;
const IDCANCEL = 2;

// A person who needs a moment for each action and notes every look at the dialog.
function person(actions) {
    const seen = [];
    let pending = 0;
    const answer = (view) => {
        seen.push(view);
        const action = actions.length ? actions.shift() : kWalkAway;
        pending++;
        return new Promise((resolve) => setTimeout(() => {
            pending--;
            resolve(action);
        }, 5));
    };
    return {answer, seen, busy: () => pending > 0};
}

function control(view, id) {
    const match = view.match(new RegExp(`(?:^| )${id}:(on|off):(enabled|disabled)`));
    assert.ok(match, `control ${id} in "${view}"`);
    return {checked: match[1] === 'on', enabled: match[2] === 'enabled'};
}

async function confirm(module, actions) {
    const who = person(actions);
    module.person = who.answer;
    let settled = false;
    const call = module.ccall('om_probe_confirm', 'number', [], [], {async: true});
    call.then(() => { settled = true; });
    // The call is suspended while the person thinks, and the page's own work goes on.
    let ticks = 0;
    const timer = setInterval(() => ticks++, 1);
    await new Promise((resolve) => setTimeout(resolve, 2));
    assert.equal(settled, false, 'the confirm waits for the person');
    assert.ok(who.busy(), 'the dialog is waiting for the person');
    const result = await call;
    clearInterval(timer);
    assert.ok(ticks > 0, 'timers fired while the dialog was open');
    return {result, seen: who.seen};
}

async function main() {
    const createProbe = require(path.resolve(process.argv[2]));
    const module = await createProbe();

    // A fresh registry: the box comes up on, the layer field off; a click on the box
    // turns the field on, OK saves the box off.
    let run = await confirm(module, [kCheckBox, kOk]);
    assert.equal(run.result, IDOK);
    assert.equal(run.seen.length, 2);
    assert.deepEqual(control(run.seen[0], kCheckBox), {checked: true, enabled: true});
    assert.equal(control(run.seen[0], kEdit).enabled, false);
    assert.deepEqual(control(run.seen[1], kCheckBox), {checked: false, enabled: true});
    assert.equal(control(run.seen[1], kEdit).enabled, true);
    assert.equal(module.ccall('om_probe_is_cur_layer', 'number', [], []), 0);

    // Keys: Tab moves the focus, Space presses the focused control; Cancel saves nothing.
    run = await confirm(module, [kTab, kSpace, kCancel]);
    assert.equal(run.result, IDCANCEL);
    assert.equal(run.seen.length, 3);
    assert.notEqual(run.seen[1].split(' ')[0], run.seen[0].split(' ')[0], 'Tab moved the focus');
    assert.equal(module.ccall('om_probe_is_cur_layer', 'number', [], []), 0);

    // An exception thrown after a resume is caught by the boundary around the dialog.
    const caught = module.ccall('om_probe_caught_exceptions', 'number', [], []);
    run = await confirm(module, [kCheckBox, kFailAfterResume]);
    assert.equal(run.result, -2);
    assert.equal(module.ccall('om_probe_caught_exceptions', 'number', [], []), caught + 1);
    assert.equal(module.ccall('om_probe_is_cur_layer', 'number', [], []), 0, 'nothing was saved');

    // And the module is whole after it: the next confirm opens the dialog again.
    run = await confirm(module, [kCheckBox, kOk]);
    assert.equal(run.result, IDOK);
    assert.deepEqual(control(run.seen[0], kCheckBox), {checked: false, enabled: true});
    assert.equal(module.ccall('om_probe_is_cur_layer', 'number', [], []), 1);

    // A person who walks away: the close command, as in the headless loop.
    run = await confirm(module, []);
    assert.equal(run.result, IDCANCEL);
    console.log('async dialog: 5 confirms, each suspended inside its try and resumed');
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
