# shellcheck shell=bash
# Sourced by every script that makes a picture (scripts/screenshot-*.sh, scripts/draw-*.sh):
# where the picture goes. A picture is written into the build tree, build/pictures/NAME,
# unless the script is told to refresh the documentation's picture: --docs writes the
# tracked docs/images/NAME. An output file named on the command line goes there instead.
#   om_picture_output <NAME> <usage> "$@"
#       Takes --docs and OUTPUT.png out of the arguments. Sets om_picture (the file to
#       write, absolute), om_picture_args (the other arguments, in order) and makes the
#       picture's folder. Exits with 2 and the usage for --docs with an OUTPUT, or for two
#       outputs.

om_picture_output() {
    local name=$1 usage=$2 root docs=0 output='' arg
    shift 2
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    om_picture_args=()
    for arg in "$@"; do
        case $arg in
        --docs) docs=1 ;;
        *.png | *.svg)
            [[ -z $output ]] || { echo "usage: $usage" >&2; exit 2; }
            output=$arg
            ;;
        *) om_picture_args+=("$arg") ;;
        esac
    done
    if ((docs)); then
        [[ -z $output ]] || { echo "usage: $usage" >&2; exit 2; }
        om_picture=$root/docs/images/$name
    elif [[ -n $output ]]; then
        [[ $output == /* ]] || output=$PWD/$output
        om_picture=$output
    else
        om_picture=$root/build/pictures/$name
    fi
    mkdir -p "$(dirname "$om_picture")"
}
