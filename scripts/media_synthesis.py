"""Small synthesisers for the example games' media: 16-bit mono WAV sounds and RGBA PNG images,
written with Python's standard library only, so that the results carry the project's own licence.
The scripts make-breakout-sounds and make-starfall-media use them, and make-icon its PNG writer."""

import math
import struct
import wave
import zlib


def write_wav(path, samples, rate):
    """16-bit mono WAV from samples in -1..1."""
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        clipped = (max(-1.0, min(1.0, s)) for s in samples)
        out.writeframes(b"".join(struct.pack("<h", round(s * 32767)) for s in clipped))


def square(phase, duty=0.5):
    return 1.0 if phase % 1.0 < duty else -1.0


def triangle(phase):
    return 4.0 * abs(phase % 1.0 - 0.5) - 1.0


def frequency(note):
    """MIDI note number to Hz."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def effect(seconds, pitch, wave_shape, decay, level, rate):
    """One blip whose pitch follows pitch(t) and whose level falls exponentially, faded in and out."""
    samples, phase = [], 0.0
    count = int(seconds * rate)
    for i in range(count):
        t = i / rate
        phase += pitch(t) / rate
        ends = min(1.0, t / 0.002, (count - i) / rate / 0.005)
        samples.append(level * ends * math.exp(-t / decay) * wave_shape(phase))
    return samples


def add_note(track, start, seconds, hz, shape, level, rate):
    """Adds a note with short fades at both ends, so that nothing clicks, even across the loop."""
    first, count = int(start * rate), int(seconds * rate)
    fade = int(0.004 * rate)
    for i in range(count):
        envelope = min(1.0, i / fade, (count - i) / fade) * (1.0 - 0.5 * i / count)
        track[(first + i) % len(track)] += level * envelope * shape(hz * i / rate)


def write_png(path, width, height, pixel):
    """8-bit RGBA PNG; pixel(x, y) gives (red, green, blue, alpha)."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                  chunk(b"IEND", b""))
