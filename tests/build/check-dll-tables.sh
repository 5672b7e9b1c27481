#!/bin/bash
# check-dll-tables.sh <objdump> <dll>
# Reads the export and import tables of a built plug-in DLL and fails unless:
#  - the one export is Startup, by that undecorated name;
#  - the DLLs it imports from are RynLib.dll and Windows' own system DLLs (no MinGW
#    runtime such as libstdc++, libgcc or libwinpthread);
#  - every name taken from RynLib.dll is a function of the host's contract.
set -uo pipefail

if (($# != 2)); then
    echo "usage: check-dll-tables.sh <objdump> <dll>" >&2
    exit 2
fi
objdump=$1
dll=$2

# The host contract's 21 functions, written out here on purpose: a name added to
# RynLib.def by mistake must not make itself allowed.
contract=(
    RynCtlRegisterRynLib2 RynCtlSetReadyFunc RynCtlSetExecuteFunc
    RynEvtSetEventMask RynEvtSetPoint RynEvtSetEcho RynEvtGetPoint
    RynEvtGetElementId RynEvtGetInstanceId RynEvtGetDetailId RynEvtIsMouseMotion
    RynMsgPutMessage RynMsgPutCursorMessage RynMsgPutErrorMessage
    RynSgmCreateSegment RynDimCreateAdditionPoint RynElmGetSegment RynSgmChangeLayer
    RynIddClearSysIdData RynDimGetDimension RynFigCreateFigure
)
# Compared without case, as the Windows loader does.
system_dlls='^(kernel32|user32|gdi32|advapi32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$'

dump=$(LC_ALL=C "$objdump" -p "$dll") || {
    echo "FAIL: $objdump -p $dll did not succeed" >&2
    exit 1
}

# One line per fact: "import <dll> <name>", "export <name>", "address <entry>".
facts=$(awk '
    /^\tDLL Name: / { sub(/^\tDLL Name: /, ""); dll = $0; section = "imports"; print "dll " dll; next }
    section == "imports" && /^\tvma:/ { next }
    section == "imports" && /^\t[0-9a-fA-F]+\t/ {
        # address, hint or ordinal, then the name (or <none> for an import by ordinal)
        line = $0; sub(/^\t[0-9a-fA-F]+\t +[0-9]+ +/, "", line); print "import " dll " " line; next
    }
    /^Export Address Table -- / { section = "addresses"; next }
    section == "addresses" && /^\t\[/ { line = $0; sub(/^\t/, "", line); print "address " line; next }
    /^\[Ordinal\/Name Pointer\] Table/ { section = "names"; next }
    section == "names" && /^\t\[ *[0-9]+\] / { line = $0; sub(/^\t\[ *[0-9]+\] /, "", line); print "export " line; next }
    /^$/ || /^[^\t]/ { section = "" }
' <<<"$dump")

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

exports=$(sed -n 's/^export //p' <<<"$facts")
addresses=$(grep -c '^address ' <<<"$facts")
if [[ $exports != Startup ]]; then
    fail "exports by name: expected exactly 'Startup', found: $(paste -sd ' ' <<<"${exports:-nothing}")"
fi
if ((addresses != 1)); then
    fail "export address table: expected 1 entry (Startup), found $addresses"
fi

saw_rynlib=0
while read -r name; do
    [[ -z $name ]] && continue
    lower=${name,,}
    if [[ $lower == rynlib.dll ]]; then
        saw_rynlib=1
        [[ $name == RynLib.dll ]] || fail "the host library is imported as '$name', not 'RynLib.dll'"
    elif ! [[ $lower =~ $system_dlls ]]; then
        fail "imports from '$name', which is neither RynLib.dll nor a Windows system DLL"
    fi
done < <(sed -n 's/^dll //p' <<<"$facts")
((saw_rynlib)) || fail "nothing is imported from RynLib.dll"

while read -r dllname name; do
    [[ ${dllname,,} == rynlib.dll ]] || continue
    found=0
    for fn in "${contract[@]}"; do
        [[ $name == "$fn" ]] && found=1 && break
    done
    if [[ $name == "<none>" ]]; then
        fail "imports from RynLib.dll by ordinal; the host's functions are imported by name"
    elif ((!found)); then
        fail "imports '$name' from RynLib.dll, which is not a function of the host contract"
    fi
done < <(sed -n 's/^import //p' <<<"$facts")

if ((failures)); then
    echo "$dll: $failures problem(s) in its export/import tables"
    exit 1
fi
echo "$dll: exports only Startup; imports $(grep -c '^import RynLib.dll ' <<<"$facts") contract function(s) from RynLib.dll and nothing but system DLLs besides"
