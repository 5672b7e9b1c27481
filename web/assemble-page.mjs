// Puts the page together as one file: page.html with its style, the examples, the
// module (emscripten's SINGLE_FILE script, the WebAssembly inside it) and page.js
// inline, since a page opened from a file can fetch nothing.
// Usage: node assemble-page.mjs <web source folder> <module.js> <out.html> [example...]
import {readFileSync, writeFileSync} from 'node:fs';
import {basename, join} from 'node:path';

const [source, modulePath, output, ...examples] = process.argv.slice(2);
const read = (path) => readFileSync(path, 'utf8');
// Nothing inside may end the script element it stands in.
const inScript = (text) => text.replace(/<\/(script)/gi, '<\\/$1');

// Sessions as their text; drawings as their bytes in base64 (a DXF may be in a code page).
const embedded = {sessions: {}, drawings: {}};
for (const path of examples.sort()) {
    if (/\.dxf$/i.test(path)) embedded.drawings[basename(path)] = readFileSync(path).toString('base64');
    else embedded.sessions[basename(path)] = read(path);
}
const json = JSON.stringify(embedded).replace(/</g, '\\u003c');

const parts = {
    '<!-- STYLE -->': `<style>\n${read(join(source, 'page.css'))}</style>`,
    '<!-- EXAMPLES -->': `<script type="application/json" id="om-examples">${json}</script>`,
    '<!-- MODULE -->': `<script>\n${inScript(read(modulePath))}\n</script>`,
    '<!-- PAGE -->': `<script type="module">\n${inScript(read(join(source, 'page.js')))}</script>`,
};
let page = read(join(source, 'page.html'));
for (const [mark, text] of Object.entries(parts)) {
    if (!page.includes(mark)) throw new Error(`page.html has no ${mark}`);
    page = page.replace(mark, () => text);
}
writeFileSync(output, page);
