#!/bin/sh
# Brings the message catalogues up to date with the source: every tr("...")
# of src/ and tools/ is collected (xgettext), merged into po/hu.po (new
# messages arrive there untranslated, to be translated by hand; the test of
# the catalogues fails until they are), and po/en.po is made anew, each
# message its own English text.
#   sh scripts/update-messages.sh
set -eu
cd "$(dirname "$0")/.."
template=$(mktemp)
trap 'rm -f "$template"' EXIT
# shellcheck disable=SC2046
xgettext --keyword=tr --from-code=UTF-8 --package-name=zerkam15 --no-location --sort-output \
    --omit-header -o "$template" $(git ls-files 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h')
msgmerge --quiet --update --no-fuzzy-matching --backup=none --no-location --sort-output po/hu.po "$template"
{
    sed -n '1,/^$/p' po/hu.po | sed 's/^# The Hungarian messages/# The English messages/; s/^"Language: hu\\n"/"Language: en\\n"/'
    msgen "$template"
} > po/en.po
msgfmt --check -o /dev/null po/hu.po
msgfmt --check -o /dev/null po/en.po
