# SPDX-License-Identifier: MIT
# bash completion for vorn-cli. The commands, their arguments and the options
# are read from what `vorn-cli --help` lists, so this file follows the program.

# One line per command or option that the help lists: its name, then its
# arguments as the help writes them ("key ALPHA BETA X0", "demo [DIR]"). The
# lists are the lines indented by two under a header such as "commands:";
# lines indented further continue a description.
_vorn_cli_table()
{
    "$1" --help 2>/dev/null | awk '
        /^usage:/ || /^ +vorn-cli help / { usage = 1 }
        usage && / vorn-cli help / { print "help [COMMAND]" }
        /^[A-Za-z][A-Za-z ]*:$/ { listing = 1; usage = 0; next }
        /^[^ ]/ { listing = 0; usage = 0 }
        listing && /^  [^ ]/ { sub(/^ +/, ""); split($0, parts, /  +/); print parts[1] }'
}

# Completes the word being typed from the argument's placeholder in the help.
_vorn_cli_argument()
{
    local placeholder=${1#[} cur=$2
    placeholder=${placeholder%]}
    case $placeholder in
        *'|'*) COMPREPLY+=($(compgen -W "${placeholder//|/ }" -- "$cur")) ;;
        COMMAND) ;; # the command names follow below
        DIR | OUTDIR) COMPREPLY+=($(compgen -d -- "$cur")) ;;
        *PATH* | *FILE* | IMAGE | PLAIN | CIPHER | ANSWERS | *.*) COMPREPLY+=($(compgen -f -- "$cur")) ;;
        *) ;; # a number: nothing to offer
    esac
}

_vorn_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    local -A arguments=()
    local names=() name rest
    while read -r name rest; do
        [ -n "$name" ] || continue
        names+=("$name")
        arguments[$name]=$rest
    done < <(_vorn_cli_table "${COMP_WORDS[0]}")

    # Walk the words before the cursor: a command or an option takes as many
    # words as the help gives it arguments; an optional one ("[DIR]") is
    # taken unless the word is itself a command.
    local expected=() i word
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if ((${#expected[@]})) && [[ $word == --* && -n ${arguments[$word]+set} ]]; then
            # An option before a command's arguments takes its own first.
            local own
            read -ra own <<<"${arguments[$word]}"
            expected=("${own[@]}" "${expected[@]}")
        elif ((${#expected[@]})) && ! [[ ${expected[0]} == '['* && -n ${arguments[$word]+set} ]]; then
            expected=("${expected[@]:1}")
        elif [[ -n ${arguments[$word]+set} ]]; then
            read -ra expected <<<"${arguments[$word]}"
        else
            expected=()
        fi
    done

    if ((${#expected[@]})); then
        _vorn_cli_argument "${expected[0]}" "$cur"
        [[ ${expected[0]} == '['* ]] || return 0
    fi
    local offered=("${names[@]}")
    ((COMP_CWORD == 1)) && offered+=(--help --version)
    COMPREPLY+=($(compgen -W "${offered[*]}" -- "$cur"))
}

complete -o filenames -F _vorn_cli vorn-cli
