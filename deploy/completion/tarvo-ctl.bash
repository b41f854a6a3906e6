# bash completion for tarvo-ctl
_tarvo_ctl() {
    local cur prev words cword
    _init_completion 2>/dev/null || {
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD-1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    }
    local options="--connection --connections --target --password-stdin --password-file --json --confirm --help"
    local commands="status presets preset get set schedule system file meters watch time date backup restore diff"
    case $prev in
        --connections|--password-file)
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
        --connection|--target|--count)
            return ;;
        --only)
            COMPREPLY=($(compgen -W "presets system schedule triggers" -- "$cur"))
            return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --count --all-presets --only" -- "$cur"))
        return
    fi
    # The command is the first word that is neither an option nor its value.
    local i command="" sub=""
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --connection|--connections|--target|--password-file|--count|--only) ((i++)) ;;
            -*) ;;
            *) if [[ -z $command ]]; then command=${words[i]}; elif [[ -z $sub ]]; then sub=${words[i]}; fi ;;
        esac
    done
    case $command in
        "") COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
        preset) [[ -z $sub ]] && COMPREPLY=($(compgen -W "select save save-as rename delete" -- "$cur")) ;;
        schedule) [[ -z $sub ]] && COMPREPLY=($(compgen -W "list add remove load save" -- "$cur")) ;;
        system) [[ -z $sub ]] && COMPREPLY=($(compgen -W "load save" -- "$cur")) ;;
        time|date) [[ -z $sub ]] && COMPREPLY=($(compgen -W "set" -- "$cur")) ;;
        file)
            if [[ -z $sub ]]; then
                COMPREPLY=($(compgen -W "save-preset load-preset save-system load-system" -- "$cur"))
            else
                COMPREPLY=($(compgen -f -- "$cur"))
            fi ;;
        backup|restore) COMPREPLY=($(compgen -d -- "$cur")) ;;
        diff) COMPREPLY=($(compgen -f -W "unit" -- "$cur")) ;;
    esac
}
complete -F _tarvo_ctl tarvo-ctl
