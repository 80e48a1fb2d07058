#!/usr/bin/env bash
# Fills OUTDIR with what the content server serves: one recording per chapter page for every
# Persian reader and Arabic reciter, the news file and the data update. Skips the work when OUTDIR
# already holds the output of this generator version for the current dta/ folder.
#
# The recordings are a handful of soft tones (no speech), hard-linked to every page path, so the
# few thousand paths take well under a second.
set -euo pipefail

GENERATOR_VERSION=1
TONES=8

usage() { echo "usage: $(basename "$0") OUTDIR" >&2; exit 2; }
[ $# -eq 1 ] || usage
out=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
dta=$repo/dta

for tool in sox lame zip perl; do
    command -v "$tool" >/dev/null || { echo "gen-content: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

# The update archive and the page division follow dta/, so a change there regenerates.
dta_digest=$(cd "$repo" && find dta -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1)
stamp="generator $GENERATOR_VERSION
dta $dta_digest"
if [ -f "$out/.complete" ] && [ "$(cat "$out/.complete")" = "$stamp" ]; then
    echo "content: up to date in $out"
    exit 0
fi

mkdir -p "$(dirname "$out")"
work=$(mktemp -d "$out.tmp.XXXXXX")
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT

# Distinct recordings: 3 to 10 seconds, each at its own pitch with a fifth above, faded in and out.
mkdir -p "$work/.tones"
pitches=(220 247 262 294 330 349 392 440)
for i in $(seq 0 $((TONES - 1))); do
    (
        len=$((3 + i))
        f=${pitches[$i]}
        sox -q -n -r 44100 -c 1 -b 16 "$work/.tones/tone$i.wav" \
            synth "$len" sine "$f" sine "$((f * 3 / 2))" remix - \
            tremolo 0.5 30 fade h 0.4 "$len" 0.8 gain -n -6
        lame --quiet -b 96 -m m --resample 44.1 "$work/.tones/tone$i.wav" "$work/.tones/tone$i.mp3"
        rm "$work/.tones/tone$i.wav"
    ) &
done
wait

# Chapter c has as many pages as fields on line c of chpPgeVer.txt; without that file, pages run
# from the chapter's first page to the next chapter's first page (a page too many at worst).
links=$(perl -e '
    use strict; use warnings;
    my ($dir, $pageFile, $tones) = @ARGV;
    my @stt = (0,1,2,50,77,106,128,151,177,187,208,221,235,249,255,262,267,282,293,305,312,322,332,
        342,350,359,367,377,385,396,404,411,415,418,428,434,440,446,453,458,467,477,483,489,496,499,
        502,507,511,515,518,520,523,526,528,531,534,537,542,545,549,551,553,554,556,558,560,562,564,
        566,568,570,572,574,575,577,578,580,582,583,585,586,587,587,589,590,591,591,592,593,594,595,
        595,596,596,597,597,598,598,599,599,600,600,601,601,601,602,602,602,603,603,603,604,604,604);
    my @pages;
    if (-f $pageFile) {
        open(my $fh, "<", $pageFile) or die "$pageFile: $!\n";
        my @lines = <$fh>;
        for my $c (1 .. 114) {
            my $line = $lines[$c] // "";
            $line =~ s/\s+$//;
            my $n = () = split(/,/, $line, -1);
            $pages[$c] = $n > 0 ? $n : 1;
        }
    } else {
        $pages[$_] = ($_ < 114 ? $stt[$_ + 1] : 604) - $stt[$_] + 1 for 1 .. 114;
    }
    my $count = 0;
    my @readers = (["_rookhan", 5, ""], ["_qaari", 3, "Page"]);
    for my $kind (0 .. $#readers) {
        my ($name, $num, $prefix) = @{$readers[$kind]};
        for my $r (1 .. $num) {
            my $base = "$dir/Audio-quran/$name$r";
            mkdir "$dir/Audio-quran"; mkdir $base;
            for my $c (1 .. 114) {
                my $chp = sprintf("%s/%03d", $base, $c);
                mkdir $chp or die "$chp: $!\n";
                for my $k (1 .. $pages[$c]) {
                    my $p = $stt[$c] + $k - 1;
                    my $tone = ($p * 3 + $c + $r * 5 + $kind) % $tones;
                    link("$dir/.tones/tone$tone.mp3", sprintf("%s/%s%03d.mp3", $chp, $prefix, $p))
                        or die "link: $!\n";
                    $count++;
                }
            }
        }
    }
    print $count;
' "$work" "$dta/chpPgeVer.txt" "$TONES")

# News: meant for every platform and language, current for the next 60 days.
mkdir -p "$work/news"
date=$(date -d "+60 days" +%-d-%-m-%Y)
{
    printf '@@@@@0@@@@@0@@@@@\n%s\n@@@@@' "$date"
    printf '%s' "نسخهٔ تازهٔ میرواله آماده است (با صدای روخوان‌های تازه و متن بازبینی‌شده). برای دیدن تغییرها به www.example.org/mirvale سر بزنید یا یادداشت‌های انتشار را در https://www.example.org/mirvale/news بخوانید."
    printf '@@@@@'
    printf '%s' "A new version of Mirvale is available (with new readers and a revised text). Visit www.example.org/mirvale to see what has changed, or read the release notes at https://www.example.org/mirvale/news."
} > "$work/news/NwsMV40.txt"

# Data update: set 1, the repository's dta/ folder with entry names starting "dta/".
mkdir -p "$work/upd/mirvale/ver40"
printf '1' > "$work/upd/mirvale/ver40/num.txt"
(cd "$repo" && zip -q -r -X "$work/upd/mirvale/ver40/dta.zip" dta)

printf '%s\n' "$stamp" > "$work/.complete"
rm -rf "$out"
mv "$work" "$out"
trap - EXIT
echo "content: $links recordings ($TONES distinct tones), news dated $date, update set 1 in $out"
