#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bash completion for vorn-cli, against the built program's --help:
#   CompletionTest.sh COMPLETION_FILE VORN_CLI
# Each case is the words typed so far (the last one being completed) and
# words the completion must offer; "-" means it must offer nothing.
set -uo pipefail
completion=$1
program=$2
source "$completion"
# The completion asks the program in the first word for its help.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/in.bmp"
mkdir "$scratch/pictures"

failures=0
check()
{
    local typed=$1 expected=$2
    read -ra COMP_WORDS <<<"$typed"
    [[ $typed == *' ' ]] && COMP_WORDS+=("")
    COMP_WORDS[0]=$program
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _vorn_cli
    local offered=" ${COMPREPLY[*]} " word
    if [ "$expected" = - ]; then
        [ ${#COMPREPLY[@]} -eq 0 ] && return
    else
        local missing=0
        for word in $expected; do
            [[ $offered == *" $word "* ]] || missing=1
        done
        ((missing == 0)) && return
    fi
    echo "FAIL: '$typed' offered [${COMPREPLY[*]}], expected [$expected]"
    failures=$((failures + 1))
}

cd "$scratch"
check 'vorn-cli ' 'open demo report key mode show --help --version --csv'
check 'vorn-cli de' 'decrypt demo'
check 'vorn-cli mode ' 'fixed8 ieee'
check 'vorn-cli show c' 'cipher'
check 'vorn-cli key ' '-'
check 'vorn-cli key 3 6 151 ' 'encrypt open'
check 'vorn-cli open ' 'in.bmp pictures'
check 'vorn-cli demo ' 'pictures encrypt'
check 'vorn-cli report --csv ' 'in.bmp'
check 'vorn-cli open in.bmp encrypt show cipher save ' 'in.bmp'
check 'vorn-cli open in.bmp open-c' 'open-cipher'
check 'vorn-cli open in.bmp open-cipher ' 'in.bmp'
check 'vorn-cli report --r' '--reference'
check 'vorn-cli handout --arithmetic ' 'fixed8 ieee mixed'
check 'vorn-cli handout --pictures ' 'pictures'
check 'vorn-cli handout ' 'pictures'
check 'vorn-cli grade ' 'in.bmp'
echo "completion: $failures failure(s)"
exit $((failures > 0))
