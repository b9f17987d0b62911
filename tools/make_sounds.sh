#!/usr/bin/env bash
# Regenerates every clip in assets/sounds/ from scratch: tones and noise are synthesised with
# sox, the pilot lines are spoken by espeak-ng. Nothing is sampled or downloaded.
#
# The clips are committed, so building the game never needs these tools; run this only after
# changing a sound here. Output is repeatable: sox runs with -R (fixed noise seed), so the same
# tool versions give byte-identical files.
#
# Usage: tools/make_sounds.sh [output-dir]     (default: assets/sounds next to this script)
set -euo pipefail
shopt -s inherit_errexit

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../assets/sounds}"

for tool in sox espeak-ng; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make_sounds.sh: '$tool' is missing. Install the sound tools with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends sox libsox-fmt-base espeak-ng" >&2
    exit 1
  fi
done
if ! sox -h 2>/dev/null | grep -q '^AUDIO FILE FORMATS:.* vorbis'; then
  echo "make_sounds.sh: this sox cannot write Ogg Vorbis. Install the format plug-ins with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends libsox-fmt-base" >&2
  exit 1
fi

mkdir -p "$out"
out="$(cd "$out" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

rate=44100        # effects, loops and music
voiceRate=22050   # espeak-ng speaks at this rate; the radio band needs no more

# ---------------------------------------------------------------------------------------------
# Helpers. Intermediate files use sox's own 32-bit format, so nothing is dithered or rounded
# until the final encode.

sx() { sox -R -V2 "$@"; }

# tone OUT SYNTH-ARGS... : synthesise into a mono file at the effects rate.
tone() { local o=$1; shift; sx -r "$rate" -c 1 -n "$o" "$@"; }

# noise OUT TYPE SECONDS SKIP EFFECTS... : SECONDS of noise after skipping SKIP seconds of it.
# Every sox run draws the same noise, so layers take different stretches to stay uncorrelated.
noise() {
  local o=$1 type=$2 len=$3 skip=$4
  shift 4
  tone "$o" synth "$(awk -v a="$len" -v b="$skip" 'BEGIN { print a + b }')" "$type" \
    trim "$skip" gain -6 "$@"
}

# mix OUT VOL FILE [VOL FILE...] : sum the inputs at the given volumes (shorter ones padded).
mix() {
  local o=$1; shift
  local args=()
  while (($#)); do args+=(-v "$1" "$2"); shift 2; done
  sx -m "${args[@]}" "$o"
}

samples() { sox --i -s "$1"; }

# noiseLoop OUT TYPE SECONDS SKIP : a noise bed of exactly SECONDS whose end runs seamlessly into
# its start. The noise runs half a second longer and that overhang is cross-faded (equal power)
# over the head. SKIP seconds are dropped first, as for `noise`.
noiseLoop() {
  local o=$1 type=$2 len=$(($3 * rate)) skip=$(($4 * rate)) x=$((rate / 2))
  tone "$tmp/nl_src.sox" synth $((skip + len + x))s "$type" trim ${skip}s gain -6
  sx "$tmp/nl_src.sox" "$tmp/nl_head.sox" trim 0 ${x}s fade q ${x}s
  sx "$tmp/nl_src.sox" "$tmp/nl_tail.sox" trim ${len}s ${x}s fade q 0 ${x}s ${x}s
  sx "$tmp/nl_src.sox" "$tmp/nl_body.sox" trim ${x}s $((len - x))s
  mix "$tmp/nl_seam.sox" 1 "$tmp/nl_head.sox" 1 "$tmp/nl_tail.sox"
  sx "$tmp/nl_seam.sox" "$tmp/nl_body.sox" "$o"
}

# periodic OUT IN EFFECTS... : IN is one period of a loop. Run the effects over three copies
# back to back and keep the middle one, so filter, echo and reverb state wraps around the seam
# exactly as it will when the game loops the clip.
periodic() {
  local o=$1 in=$2 len
  shift 2
  len=$(samples "$in")
  sx "$in" "$o" repeat 2 "$@" trim "${len}s" "${len}s"
}

# roomy IN OUT TAIL FADE EFFECTS... : add TAIL seconds of room after IN, run the effects (a
# reverb) and fade the last FADE seconds out. Lengths are spelled out because sox loses track of
# the end of the audio after a reverb.
roomy() {
  local in=$1 o=$2 tail=$3 fadeLen=$4 total
  shift 4
  total=$(awk -v s="$(samples "$in")" -v r=$rate -v t="$tail" 'BEGIN { printf "%d", s + t * r }')
  sx "$in" "$o" pad 0 "$tail" "$@" fade 0 "${total}s" "$fadeLen"
}

# publish IN NAME QUALITY [RATE] : peak-normalise to -1 dBFS and encode Ogg Vorbis.
publish() {
  local r=${4:-$rate}
  sx "$1" -r "$r" -C "$3" "$out/$2" norm -1
  echo "  $2"
}

# ---------------------------------------------------------------------------------------------
# Aircraft loops. The game resamples these by the throttle (engine pitch 0.4..2, plus speed) and
# by the airspeed (wind pitch from 0.2 up), so each is voiced at a middle setting. Every tone in a
# loop is a whole number of cycles over the loop length; noise is cross-faded onto itself.

echo "aircraft loops"

# Propeller: a lumpy firing pulse at 70 Hz over half- and quarter-rate undertones, and the
# blades chopping the air at 35 Hz.
sx -r $rate -c 3 -n "$tmp/prop_raw.sox" synth 88200s square 70 0 0 18 sawtooth 35 sine 17.5 \
  remix 1v0.45,2v0.3,3v0.35
periodic "$tmp/prop_tone.sox" "$tmp/prop_raw.sox" lowpass 1600
noiseLoop "$tmp/prop_air.sox" pinknoise 2 0
periodic "$tmp/prop_chop.sox" "$tmp/prop_air.sox" bandpass 900 2o tremolo 35 85
mix "$tmp/prop_mix.sox" 0.6 "$tmp/prop_tone.sox" 1.2 "$tmp/prop_chop.sox"
periodic "$tmp/prop.sox" "$tmp/prop_mix.sox" highpass 30 overdrive 6 10 lowpass 3000 \
  equalizer 140 1q 3
publish "$tmp/prop.sox" engine_propeller_loop.ogg 4

# Jet: turbine roar, a compressor whine with a gentle 4 Hz beat, and intake hiss.
noiseLoop "$tmp/jet_brown.sox" brownnoise 4 1
noiseLoop "$tmp/jet_pink.sox" pinknoise 4 7
noiseLoop "$tmp/jet_white.sox" whitenoise 4 13
periodic "$tmp/jet_roar.sox" "$tmp/jet_pink.sox" lowpass 1400 tremolo 0.5 12
periodic "$tmp/jet_hiss.sox" "$tmp/jet_white.sox" highpass 3500 lowpass 9000
sx -r $rate -c 3 -n "$tmp/jet_whine.sox" synth 176400s sine 2200 sine 2204 sine 4400 \
  remix 1v0.55,2v0.2,3v0.25
mix "$tmp/jet_mix.sox" 0.8 "$tmp/jet_brown.sox" 0.7 "$tmp/jet_roar.sox" \
  0.10 "$tmp/jet_whine.sox" 0.12 "$tmp/jet_hiss.sox"
periodic "$tmp/jet.sox" "$tmp/jet_mix.sox" highpass 35 equalizer 90 1q 4
publish "$tmp/jet.sox" engine_jet_loop.ogg 4

# Wind: two bands of rushing air swelling at different slow rates (periods of 8 s and 8/3 s),
# a faint high whistle, and a slow phaser sweep for gusts; all of them fit the 8 s loop.
noiseLoop "$tmp/wind_a.sox" pinknoise 8 3
noiseLoop "$tmp/wind_b.sox" pinknoise 8 19
noiseLoop "$tmp/wind_c.sox" whitenoise 8 29
periodic "$tmp/wind_low.sox" "$tmp/wind_a.sox" bandpass 450 1.5o tremolo 0.125 45
periodic "$tmp/wind_mid.sox" "$tmp/wind_b.sox" bandpass 1300 1o tremolo 0.375 60
periodic "$tmp/wind_high.sox" "$tmp/wind_c.sox" bandpass 3200 0.5o tremolo 0.25 70
mix "$tmp/wind_mix.sox" 0.9 "$tmp/wind_low.sox" 0.7 "$tmp/wind_mid.sox" 0.25 "$tmp/wind_high.sox"
periodic "$tmp/wind.sox" "$tmp/wind_mix.sox" phaser 0.8 0.8 3 0.25 0.125 -s
publish "$tmp/wind.sox" wind_loop.ogg 4

# Rocket motor: a fierce hiss over a low roar, both fluttering at 30 Hz as the motor burns
# unevenly (60 whole cycles over the 2 s loop). Played on each rocket in flight.
noiseLoop "$tmp/rk_pink.sox" pinknoise 2 37
noiseLoop "$tmp/rk_brown.sox" brownnoise 2 43
periodic "$tmp/rk_hiss.sox" "$tmp/rk_pink.sox" bandpass 2600 1.2o tremolo 30 35
periodic "$tmp/rk_roar.sox" "$tmp/rk_brown.sox" lowpass 500 tremolo 15 25
mix "$tmp/rk_mix.sox" 0.8 "$tmp/rk_hiss.sox" 0.9 "$tmp/rk_roar.sox"
periodic "$tmp/rocket.sox" "$tmp/rk_mix.sox" highpass 60 overdrive 4 10
publish "$tmp/rocket.sox" rocket_loop.ogg 4

# ---------------------------------------------------------------------------------------------
# One-shot effects.

echo "effects"

# Interface click: a short falling wooden tock with a tiny transient on top.
tone "$tmp/click_body.sox" synth 0.05 sine 1500/850 fade l 0 0.05 0.05
noise "$tmp/click_tick.sox" whitenoise 0.004 0 highpass 2500 fade l 0 0.004 0.004
mix "$tmp/click.sox" 0.9 "$tmp/click_body.sox" 0.35 "$tmp/click_tick.sox"
publish "$tmp/click.sox" ui_click.ogg 4

# Typewriter tick: played every 70 ms, so it is over in 30 ms: a key strike (band-passed
# noise), a faint metal ping and a soft thunk of the carriage.
noise "$tmp/tw_strike.sox" whitenoise 0.03 0 bandpass 3000 1o fade l 0 0.03 0.03
tone "$tmp/tw_ping.sox" synth 0.03 sine 4600 fade l 0 0.03 0.03
tone "$tmp/tw_thunk.sox" synth 0.03 sine 260/160 fade l 0 0.03 0.03
mix "$tmp/tw.sox" 0.8 "$tmp/tw_strike.sox" 0.15 "$tmp/tw_ping.sox" 0.45 "$tmp/tw_thunk.sox"
publish "$tmp/tw.sox" typewriter_tick.ogg 4

# bell OUT SEMITONES SECONDS DELAY : a glockenspiel-like strike (partials 1, 2.76 and 5.4)
# pitched in semitones from A440, decaying over SECONDS, starting DELAY seconds in.
bell() {
  local o=$1 n=$2 len=$3 delay=$4 f
  f=$(awk -v n="$n" 'BEGIN { printf "%.3f", 440 * 2 ^ (n / 12) }')
  sx -r $rate -c 3 -n "$o" synth "$len" sine "$f" \
    sine "$(awk -v f="$f" 'BEGIN { print f * 2.76 }')" \
    sine "$(awk -v f="$f" 'BEGIN { print f * 5.40 }')" \
    remix 1v0.6,2v0.25,3v0.1 fade l 0.002 "$len" "$len" pad "$delay"
}

# Star: three quick rising bell strikes of an E major triad, with a short room.
bell "$tmp/star_1.sox" 19 0.9 0
bell "$tmp/star_2.sox" 23 0.9 0.07
bell "$tmp/star_3.sox" 26 1.0 0.14
mix "$tmp/star_mix.sox" 0.5 "$tmp/star_1.sox" 0.5 "$tmp/star_2.sox" 0.6 "$tmp/star_3.sox"
roomy "$tmp/star_mix.sox" "$tmp/star.sox" 0.3 0.3 reverb 30 50 30
publish "$tmp/star.sox" star.ogg 4

# Checkpoint: an airy swoosh through the ring and a bright fifth up (D6, A6) on soft triangles.
noise "$tmp/cp_swoosh.sox" pinknoise 0.35 0.5 bandpass 2500 1.5o fade q 0.2 0.35 0.15
tone "$tmp/cp_a.sox" synth 1.2 triangle %17 fade l 0.003 1.2 1.2
tone "$tmp/cp_b.sox" synth 1.4 triangle %24 fade l 0.003 1.4 1.4 pad 0.08
mix "$tmp/cp_mix.sox" 0.25 "$tmp/cp_swoosh.sox" 0.5 "$tmp/cp_a.sox" 0.55 "$tmp/cp_b.sox"
roomy "$tmp/cp_mix.sox" "$tmp/checkpoint.sox" 0.2 0.2 reverb 25 50 25
publish "$tmp/checkpoint.sox" checkpoint.ogg 4

# Reward: a brassy C major run up to a held chord that shimmers, with sparkles on top.
brass() { # OUT SEMITONES START LENGTH
  tone "$1" synth "$4" sawtooth "%$2" lowpass 2200 fade h 0.02 "$4" 0.4 pad "$3"
}
brass "$tmp/rw_1.sox" -9 0.00 0.5
brass "$tmp/rw_2.sox" -5 0.09 0.5
brass "$tmp/rw_3.sox" -2 0.18 0.5
sx -r $rate -c 4 -n "$tmp/rw_chord.sox" synth 1.4 sawtooth %3 sawtooth %-2 sawtooth %-5 \
  sawtooth %-9 remix 1v0.3,2v0.25,3v0.25,4v0.25 lowpass 2600 tremolo 7 20 \
  fade h 0.03 1.4 0.9 pad 0.27
bell "$tmp/rw_s1.sox" 22 0.6 0.45
bell "$tmp/rw_s2.sox" 26 0.6 0.60
bell "$tmp/rw_s3.sox" 29 0.6 0.75
mix "$tmp/rw_mix.sox" 0.35 "$tmp/rw_1.sox" 0.35 "$tmp/rw_2.sox" 0.35 "$tmp/rw_3.sox" \
  0.6 "$tmp/rw_chord.sox" 0.2 "$tmp/rw_s1.sox" 0.2 "$tmp/rw_s2.sox" 0.2 "$tmp/rw_s3.sox"
roomy "$tmp/rw_mix.sox" "$tmp/reward.sox" 0.3 0.4 reverb 40 50 50
publish "$tmp/reward.sox" reward.ogg 4

# Explosion: a sharp crack, a falling sub boom and a long rumbling tail, driven and roomy.
noise "$tmp/ex_crack.sox" whitenoise 0.08 0.2 highpass 900 fade l 0 0.08 0.08
tone "$tmp/ex_boom.sox" synth 1.6 sine 90/28 fade l 0.004 1.6 1.6
noise "$tmp/ex_body.sox" brownnoise 3.0 0.4 lowpass 900 fade l 0.01 3.0 3.0
noise "$tmp/ex_debris.sox" pinknoise 2.5 1.5 lowpass 3000 tremolo 13 60 fade l 0.02 2.5 2.5
mix "$tmp/ex_mix.sox" 0.3 "$tmp/ex_crack.sox" 0.55 "$tmp/ex_boom.sox" 0.55 "$tmp/ex_body.sox" \
  0.3 "$tmp/ex_debris.sox"
roomy "$tmp/ex_mix.sox" "$tmp/explosion.sox" 0.5 0.6 overdrive 8 10 gain -6 reverb 50 60 80
publish "$tmp/explosion.sox" explosion.ogg 4

# ---------------------------------------------------------------------------------------------
# Pilot acknowledgements over the cockpit radio: the line is squeezed into the 300..3400 Hz
# voice band, compressed and lightly overdriven over a bed of static, between the click of the
# key going down and the squelch burst when it is released.

echo "pilot lines"

radioHiss() { # OUT SECONDS SKIP
  sx -r $voiceRate -c 1 -n "$1" synth "$(awk -v a="$2" -v b="$3" 'BEGIN { print a + b }')" \
    whitenoise trim "$3" vol 0.03 sinc 300-3400
}
sx -r $voiceRate -c 1 -n "$tmp/key_down.sox" synth 0.012 whitenoise vol 0.5 \
  fade l 0 0.012 0.012 sinc 500-3400
sx -r $voiceRate -c 1 -n "$tmp/squelch.sox" synth 0.16 whitenoise vol 0.35 \
  sinc 300-3400 fade h 0.004 0.16 0.12

# radioLine OUT QUALITY VOICE SPEED PITCH TEXT : TEXT spoken by espeak-ng, over the radio, into OUT
# (a path under the output folder).
radioLine() {
  local o=$1 quality=$2 voice=$3 speed=$4 pitch=$5 text=$6 len name=line
  espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$tmp/${name}_raw.wav" "$text"
  sx "$tmp/${name}_raw.wav" -r $voiceRate "$tmp/${name}_trim.sox" silence 1 0.01 0.5% reverse \
    silence 1 0.01 0.5% reverse
  sx "$tmp/${name}_trim.sox" "$tmp/${name}_voice.sox" \
    fade 0.01 "$(samples "$tmp/${name}_trim.sox")s" 0.02 sinc 300-3400 \
    compand 0.005,0.12 6:-60,-60,-30,-14,0,-6 -4 -90 0.004 overdrive 6 15 \
    gain -3 sinc 300-3400 norm -4
  len=$(awk -v s="$(samples "$tmp/${name}_voice.sox")" -v r=$voiceRate 'BEGIN { print s / r + 0.12 }')
  radioHiss "$tmp/${name}_hiss.sox" "$len" 0.3
  sx "$tmp/${name}_voice.sox" "$tmp/${name}_voice_pad.sox" pad 0.06 0.06
  mix "$tmp/${name}_air.sox" 1 "$tmp/${name}_voice_pad.sox" 1 "$tmp/${name}_hiss.sox"
  sx "$tmp/key_down.sox" "$tmp/${name}_air.sox" "$tmp/squelch.sox" "$tmp/${name}.sox"
  mkdir -p "$(dirname "$out/$o")"
  publish "$tmp/${name}.sox" "$o" "$quality" $voiceRate
}
pilotVoice=(en-us+m3 165 38)
controllerVoice=(en-gb+f2 160 52)

pilotLine() { radioLine "pilot_$1.ogg" 4 "${pilotVoice[@]}" "$2"; } # NAME TEXT
pilotLine gotit "Got it."
pilotLine affirmative "Affirmative."
pilotLine roger_that "Roger that."
pilotLine copy_that "Copy that."

# The briefing lines, each spoken by its speaker into the clip named next to it in the story
# data, so a line's text and its clip cannot drift apart. Low quality keeps the many lines small;
# the radio band hides the difference.
echo "briefing lines"
while IFS=$'\t' read -r speaker clip text; do
  if [[ $speaker == pilot ]]; then v=("${pilotVoice[@]}"); else v=("${controllerVoice[@]}"); fi
  radioLine "${clip#sounds/}" 0 "${v[@]}" "$text"
done < <(python3 - "$here/../assets/data/story.json" <<'PY'
import json, sys
for level in json.load(open(sys.argv[1]))["levels"]:
    for line in level.get("dialogue", []):
        if "clip" in line:
            print(line["speaker"], line["clip"], line["text"], sep="\t")
PY
)

# ---------------------------------------------------------------------------------------------
# Menu music: 24 bars at 125 bpm in C major (46.08 s), a seamless loop.
#   bars  1-4   intro    C  G  Am F     pad and arpeggio, hats come in
#   bars  5-12  verse    C  G  Am F x2  + bass, kick and snare; a soft chime tune the second time
#   bars 13-20  chorus   F  G  Em Am F  G  C  G   + lead tune, four-on-the-floor
#   bars 21-22  outro    C  G           kick and snare thin out
#   bars 23-24  coda     Am F           bass, hats and chimes, breathing out into the intro
# Each track is a row of notes laid end to end, one sixteenth (5292 samples) as the unit, so
# every note lands on an exact sample. Reverb and echoes are run with the loop wrapped around.

echo "music"

step=5292
music="$tmp/music"
mkdir -p "$music"

progression=(C G Am F  C G Am F  C G Am F  F G Em Am F G C G  C G Am F)
declare -A chordNotes=([C]="60 64 67" [G]="59 62 67" [Am]="57 60 64" [F]="57 60 65"
  [Em]="59 64 67")
declare -A chordRoot=([C]=36 [G]=43 [Am]=45 [F]=41 [Em]=40)

semis() { echo "%$(($1 - 69))"; }
# detuned MIDI CENTS : the pitch of a MIDI note moved by CENTS, as a synth frequency.
detuned() { awk -v n="$1" -v c="$2" 'BEGIN { printf "%%%.2f", n - 69 + c / 100 }'; }

# fit IN OUT STEPS : pad or cut a sound to exactly STEPS sixteenths, with a tiny fade at the end.
fit() {
  local len=$(($3 * step)) have
  have=$(samples "$1")
  if ((have >= len)); then
    sx "$1" "$2" trim 0 ${len}s fade t 0 ${len}s 96s
  else
    sx "$1" "$2" fade t 0 "${have}s" 96s pad 0 "$((len - have))s"
  fi
}

# note TRACK PITCH STEPS : render (once) and print the file for one note of a track.
note() {
  local track=$1 n=$2 steps=$3 len=$(($3 * step))
  local f="$music/${track}_${n}_${steps}.sox"
  [[ -e $f ]] && { echo "$f"; return; }
  case $track in
    rest) tone "$f" trim 0 ${len}s ;;
    pad)
      local a b c
      read -r a b c <<<"${chordNotes[$n]}"
      sx -r $rate -c 6 -n "$f" synth ${len}s \
        sawtooth "$(detuned "$a" 6)" sawtooth "$(detuned "$a" -6)" \
        sawtooth "$(detuned "$b" 6)" sawtooth "$(detuned "$b" -6)" \
        sawtooth "$(detuned "$c" 6)" sawtooth "$(detuned "$c" -6)" \
        remix 1v0.2,3v0.2,6v0.2 2v0.2,4v0.2,5v0.2 lowpass 1400 lowpass 2800 \
        fade h 0.06 ${len}s 0.12
      ;;
    arp) tone "$f" synth ${len}s pluck "$(semis "$n")" 0 0 30 60 90 lowpass 4500 \
      fade t 0.002 ${len}s 0.02 ;;
    bass)
      sx -r $rate -c 2 -n "$f" synth ${len}s sawtooth "$(semis "$n")" sine "$(semis "$n")" \
        remix 1v0.35,2v0.65 lowpass 650 fade p 0.004 ${len}s $((len - 400))s
      ;;
    lead)
      sx -r $rate -c 2 -n "$f" synth ${len}s square "$(semis "$n")" 0 0 30 \
        triangle "$(semis $((n + 12)))" remix 1v0.5,2v0.3 lowpass 2600 \
        fade h 0.01 ${len}s $((len * 2 / 3))s
      ;;
    chime)
      sx -r $rate -c 2 -n "$f" synth ${len}s sine "$(semis "$n")" sine "$(semis $((n + 12)))" \
        remix 1v0.7,2v0.2 fade h 0.004 ${len}s $((len - 200))s
      ;;
    kick | snare | hat | openhat) fit "$music/${track}_hit.sox" "$f" "$steps" ;;
  esac
  echo "$f"
}

# Drum hits, each a one-off sample that `fit` lays into the grid.
tone "$tmp/kick_tone.sox" synth 0.32 sine 150/45 fade l 0.002 0.32 0.32
tone "$tmp/kick_click.sox" synth 0.006 whitenoise lowpass 4000 fade l 0 0.006 0.006
mix "$music/kick_hit.sox" 1 "$tmp/kick_tone.sox" 0.3 "$tmp/kick_click.sox"
tone "$tmp/snare_tone.sox" synth 0.12 sine 200/170 fade l 0.001 0.12 0.12
noise "$tmp/snare_noise.sox" whitenoise 0.2 0.3 bandpass 2200 1.5o fade l 0.001 0.2 0.2
mix "$music/snare_hit.sox" 0.6 "$tmp/snare_tone.sox" 0.8 "$tmp/snare_noise.sox"
noise "$music/hat_hit.sox" whitenoise 0.05 0.7 highpass 7000 fade l 0.001 0.05 0.05
noise "$music/openhat_hit.sox" whitenoise 0.25 1.1 highpass 6500 fade l 0.001 0.25 0.25

# lay TRACK TOKENS... : lay tokens "PITCH:STEPS" (or "-:STEPS" for a rest) end to end.
lay() {
  local track=$1 o=$2 files=() tok n s
  shift 2
  for tok in "$@"; do
    n=${tok%%:*} s=${tok##*:}
    if [[ $n == - ]]; then files+=("$(note rest 0 "$s")"); else files+=("$(note "$track" "$n" "$s")"); fi
  done
  if ((${#files[@]} == 1)); then cp "${files[0]}" "$o"; else sx "${files[@]}" "$o"; fi
}

# Chime tune for the second verse and the coda, in half notes (MIDI note:halves).
declare -A chimeBars=([8]="76:1 79:1" [9]="74:1 71:1" [10]="72:1 76:1" [11]="77:1 81:1"
  [22]="72:1 76:1" [23]="77:1 72:1")

# Lead tune for the chorus, one bar per line, in eighths (MIDI note:eighths).
leadBars=(
  "81:2 79:1 81:1 84:2 81:2"
  "83:2 81:1 79:1 74:2 79:2"
  "79:2 76:1 79:1 83:3 81:1"
  "81:3 79:1 76:4"
  "81:2 79:1 81:1 84:2 86:2"
  "86:2 84:1 83:1 79:2 81:1 83:1"
  "84:4 79:2 76:2"
  "74:2 79:2 83:2 -:2"
)

for ((bar = 0; bar < ${#progression[@]}; bar++)); do
  chord=${progression[bar]}
  read -r c1 c2 c3 <<<"${chordNotes[$chord]}"
  root=${chordRoot[$chord]}
  section=coda
  ((bar < 22)) && section=outro
  ((bar < 20)) && section=chorus
  ((bar < 12)) && section=verse
  ((bar < 4)) && section=intro
  b=$(printf '%02d' "$bar")

  lay pad "$music/pad_$b.sox" "$chord:16"

  # Arpeggio over two octaves of the chord; eighths to open the piece, sixteenths after.
  up=($((c1 + 12)) $((c2 + 12)) $((c3 + 12)) $((c1 + 24)) $((c2 + 24)) $((c3 + 24)))
  if ((bar < 2)); then
    lay arp "$music/arp_$b.sox" "${up[0]}:2" "${up[1]}:2" "${up[2]}:2" "${up[3]}:2" \
      "${up[4]}:2" "${up[3]}:2" "${up[2]}:2" "${up[1]}:2"
  else
    pattern=(0 1 2 3 4 3 2 1 0 1 2 3 5 4 3 2)
    tokens=()
    for i in "${pattern[@]}"; do tokens+=("${up[i]}:1"); done
    lay arp "$music/arp_$b.sox" "${tokens[@]}"
  fi

  case $section in
    intro) lay bass "$music/bass_$b.sox" "-:16" ;;
    verse | outro)
      lay bass "$music/bass_$b.sox" "$root:3" "$root:3" "$((root + 12)):2" "$root:3" \
        "$root:3" "$((root + 7)):2" ;;
    chorus)
      lay bass "$music/bass_$b.sox" "$root:2" "$root:2" "$((root + 12)):2" "$root:2" \
        "$root:2" "$root:2" "$((root + 12)):2" "$((root + 7)):2" ;;
    coda) lay bass "$music/bass_$b.sox" "$root:3" "-:5" "$root:3" "-:5" ;;
  esac

  case $section in
    intro | coda) lay kick "$music/kick_$b.sox" "-:16" ;;
    verse) lay kick "$music/kick_$b.sox" "0:8" "0:2" "0:6" ;;
    outro) lay kick "$music/kick_$b.sox" "0:8" "0:8" ;;
    chorus) lay kick "$music/kick_$b.sox" "0:4" "0:4" "0:4" "0:4" ;;
  esac

  case $section in
    intro | coda) lay snare "$music/snare_$b.sox" "-:16" ;;
    verse | chorus) lay snare "$music/snare_$b.sox" "-:4" "0:8" "0:4" ;;
    outro) lay snare "$music/snare_$b.sox" "-:4" "0:12" ;;
  esac

  if [[ $section == intro ]] && ((bar < 2)); then
    lay hat "$music/hat_$b.sox" "-:16"
  elif [[ $section == chorus ]]; then
    lay hat "$music/hat_$b.sox" "0:2" "0:1" "0:1" "0:2" "0:2" "0:2" "0:1" "0:1" "0:2" \
      "-:2"
  else
    lay hat "$music/hat_$b.sox" "0:2" "0:2" "0:2" "0:2" "0:2" "0:2" "0:2" "0:2"
  fi
  if [[ $section == chorus ]]; then
    lay openhat "$music/openhat_$b.sox" "-:14" "0:2"
  else
    lay openhat "$music/openhat_$b.sox" "-:16"
  fi

  if [[ -n ${chimeBars[$bar]:-} ]]; then
    tokens=()
    for tok in ${chimeBars[$bar]}; do tokens+=("${tok%%:*}:$((8 * ${tok##*:}))"); done
    lay chime "$music/chime_$b.sox" "${tokens[@]}"
  else
    lay chime "$music/chime_$b.sox" "-:16"
  fi

  if [[ $section == chorus ]]; then
    tokens=()
    for tok in ${leadBars[bar - 12]}; do tokens+=("${tok%%:*}:$((2 * ${tok##*:}))"); done
    lay lead "$music/lead_$b.sox" "${tokens[@]}"
  else
    lay lead "$music/lead_$b.sox" "-:16"
  fi
done

for track in pad arp bass kick snare hat openhat lead chime; do
  sx "$music/${track}"_??.sox "$music/$track.sox"
done

# Place each track in the stereo field and give it its own echo or chorus.
cp "$music/pad.sox" "$music/pad_st.sox"
periodic "$music/arp_st.sox" "$music/arp.sox" remix 1v1 1v0.75 \
  echo 0.8 0.9 $((3 * step * 1000 / rate)) 0.3
periodic "$music/chime_st.sox" "$music/chime.sox" remix 1v0.8 1v1
periodic "$music/bass_st.sox" "$music/bass.sox" remix 1 1
periodic "$music/kick_st.sox" "$music/kick.sox" remix 1 1
periodic "$music/snare_st.sox" "$music/snare.sox" remix 1v0.9 1v1
periodic "$music/hat_st.sox" "$music/hat.sox" remix 1v0.7 1v1
periodic "$music/openhat_st.sox" "$music/openhat.sox" remix 1v0.7 1v1
periodic "$music/lead_st.sox" "$music/lead.sox" remix 1 1 chorus 0.7 0.9 40 0.3 0.25 2 -s \
  echo 0.8 0.9 $((3 * step * 1000 / rate)) 0.2

# Dry mix, a reverb send for the melodic parts and the snare, then a gentle bus compressor.
mix "$music/dry.sox" 0.30 "$music/pad_st.sox" 0.22 "$music/arp_st.sox" \
  0.45 "$music/bass_st.sox" 0.55 "$music/kick_st.sox" 0.50 "$music/snare_st.sox" \
  0.28 "$music/hat_st.sox" 0.18 "$music/openhat_st.sox" 0.40 "$music/lead_st.sox" \
  0.30 "$music/chime_st.sox"
mix "$music/send.sox" 0.30 "$music/pad_st.sox" 0.35 "$music/arp_st.sox" \
  0.30 "$music/snare_st.sox" 0.35 "$music/lead_st.sox" 0.40 "$music/chime_st.sox"
periodic "$music/wet.sox" "$music/send.sox" reverb -w 60 40 80 100 20
mix "$music/bus.sox" 1 "$music/dry.sox" 0.35 "$music/wet.sox"
periodic "$music/master.sox" "$music/bus.sox" compand 0.01,0.3 6:-40,-40,-12,-9,0,-4 -2 -90 0.01
publish "$music/master.sox" music_menu.ogg 3

# ---------------------------------------------------------------------------------------------
echo
echo "clip                          seconds   peak dB   RMS dB"
for f in "$out"/*.ogg; do
  sox "$f" -n stats 2>&1 | awk -v name="$(basename "$f")" -v len="$(sox --i -D "$f")" '
    /^Pk lev dB/ { pk = $4 } /^RMS lev dB/ { rms = $4 }
    END { printf "%-28s %8.2f %9s %8s\n", name, len, pk, rms }'
done
