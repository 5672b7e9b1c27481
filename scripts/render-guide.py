#!/usr/bin/python3
"""Turns one user guide in Markdown into one standalone HTML page.

    render-guide.py IN.md OUT.html

The page carries its own stylesheet and keeps image paths relative, so it opens
with a double click beside its images/ folder. Links to the other guides
(user-guide.md, user-guide.ko.md) become links to their HTML pages. The output
depends only on IN.md: the same input gives the same bytes on every run.
"""

import html
import os
import re
import sys
import tempfile

try:
    import markdown
except ImportError:
    sys.stderr.write(
        "render-guide.py: the Python module 'markdown' is missing.\n"
        "Install Debian's package: apt-get install python3-markdown\n"
        "and run this script with /usr/bin/python3.\n"
    )
    sys.exit(1)

STYLE = """\
body {
  margin: 0 auto; max-width: 52em; padding: 1em 1.5em 3em;
  font-family: "Segoe UI", "Malgun Gothic", "맑은 고딕", "Noto Sans CJK KR",
    "NanumGothic", sans-serif;
  font-size: 15px; line-height: 1.6; color: #1f2328; background: #fff;
  word-break: keep-all; overflow-wrap: break-word;
}
html:lang(ko) body {
  font-family: "Malgun Gothic", "맑은 고딕", "Noto Sans CJK KR", "NanumGothic",
    "Segoe UI", sans-serif;
}
h1 { font-size: 1.8em; border-bottom: 2px solid #d0d7de; padding-bottom: .2em; }
h2 { font-size: 1.4em; border-bottom: 1px solid #d0d7de; padding-bottom: .15em; margin-top: 1.8em; }
h3 { font-size: 1.15em; margin-top: 1.5em; }
a { color: #0550ae; }
code, pre {
  font-family: Consolas, "D2Coding", "Malgun Gothic", monospace; font-size: .92em;
  background: #f3f4f6; border-radius: 3px;
}
code { padding: .1em .3em; }
pre { padding: .7em 1em; overflow-x: auto; }
pre code { padding: 0; background: none; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #d0d7de; padding: .35em .7em; vertical-align: top; text-align: left; }
th { background: #f6f8fa; }
img { max-width: 100%; height: auto; border: 1px solid #d0d7de; }
blockquote { margin: 1em 0; padding: .2em 1em; border-left: 4px solid #d0d7de; color: #444c56; }
"""

PAGE = """\
<!DOCTYPE html>
<html lang="{lang}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>
{style}</style>
</head>
<body>
{body}
</body>
</html>
"""

# A relative link to a guide, such as user-guide.ko.md or user-guide.md#install.
GUIDE_LINK = re.compile(r'(<a\b[^>]*\bhref=")(user-guide(?:\.[a-z]{2})?)\.md((?:#[^"]*)?")')
HEADING = re.compile(r"<h[1-6][^>]*>(.*?)</h[1-6]>", re.S)
IMAGE_SOURCE = re.compile(r'<img\b[^>]*\bsrc="([^"]*)"')
TAG = re.compile(r"<[^>]+>")


def fail(message):
    sys.stderr.write("render-guide.py: " + message + "\n")
    sys.exit(1)


def page_language(path):
    return "ko" if os.path.basename(path).endswith(".ko.md") else "en"


def page_title(body, path):
    heading = HEADING.search(body)
    if heading is None:
        fail(path + " has no heading to take the page's title from")
    # The heading is HTML already; its text, still escaped, is the title.
    return " ".join(TAG.sub("", heading.group(1)).split())


def check_images(body, path):
    # A picture beside the page must be there, or the page shows a broken image.
    folder = os.path.dirname(os.path.abspath(path))
    for source in IMAGE_SOURCE.findall(body):
        source = html.unescape(source)
        if re.match(r"^[a-z][a-z0-9+.-]*:", source, re.I) or source.startswith("/"):
            fail(path + ": the image " + source + " is not a path relative to the guide")
        if not os.path.isfile(os.path.join(folder, source)):
            fail(path + ": the image " + source + " does not exist")


def render(text, path):
    body = markdown.markdown(text, extensions=["tables", "fenced_code"], output_format="html")
    check_images(body, path)
    body = GUIDE_LINK.sub(r"\1\2.html\3", body)
    return PAGE.format(lang=page_language(path), title=page_title(body, path), style=STYLE, body=body)


def write_atomically(path, text):
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(prefix=".render-guide-", dir=folder)
    try:
        with os.fdopen(handle, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(arguments):
    if len(arguments) != 2:
        sys.stderr.write("usage: render-guide.py IN.md OUT.html\n")
        return 2
    source, target = arguments
    try:
        with open(source, encoding="utf-8-sig") as guide:
            text = guide.read()
    except (OSError, UnicodeDecodeError) as error:
        fail("cannot read " + source + ": " + (getattr(error, "strerror", None) or str(error)))
    try:
        write_atomically(target, render(text, source))
    except OSError as error:
        fail("cannot write " + target + ": " + (error.strerror or str(error)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
