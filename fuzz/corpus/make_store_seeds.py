#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_store: small settings files (512-byte pages, so the fuzzer's
changes land on what matters) as the game writes them, with and without a -wal, and the damage
the store must survive. Each seed is four bytes (big-endian) with the file's length, the file,
then its -wal. Run from this folder: python3 make_store_seeds.py"""
import os
import sqlite3
import struct
import tempfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz_store")
SCHEMA = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value)"
UPSERT = ("INSERT INTO settings(key, value) VALUES(?, ?) "
          "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
PROFILE = [("Player_Stage", 3), ("Player_Gems", 250), ("NEWUSER", 0), ("MUSIC_ON", 1),
           ("Player_SwordmanLevel", 2), ("Player_Upgrades", "0,1,4")]


def seed(name, main, wal=b""):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(struct.pack(">I", len(main)) + main + wal)


def made(build, page_size=512, keep_wal=False, schema=SCHEMA):
    """The file (and -wal) after build(connection), read while the connection is still open."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "progress.db")
        db = sqlite3.connect(path, isolation_level=None)
        db.execute(f"PRAGMA page_size={page_size}")
        db.execute("PRAGMA journal_mode=WAL")
        db.execute("PRAGMA wal_autocheckpoint=0")
        db.execute(schema)
        if not keep_wal:
            build(db)
            db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
        else:
            db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
            build(db)
        main = open(path, "rb").read()
        wal = open(path + "-wal", "rb").read() if os.path.exists(path + "-wal") else b""
        db.close()
        return main, wal


def profile(db):
    for key, value in PROFILE:
        db.execute(UPSERT, (key, value))


def main():
    os.makedirs(OUT, exist_ok=True)
    file, _ = made(profile)
    seed("profile", file)
    seed("profile-wal", *made(profile, keep_wal=True))
    seed("profile-4096", made(profile, page_size=4096)[0])
    seed("long-text", made(lambda db: db.execute(UPSERT, ("Player_Upgrades", "7," * 700)))[0])

    def churn(db):
        for i in range(80):
            db.execute(UPSERT, (f"Player_{i}Level", i))
        db.execute("DELETE FROM settings WHERE value > 5")
    seed("free-pages", made(churn)[0])
    seed("other-shape", made(lambda db: db.execute("INSERT INTO settings VALUES('a', 1, 2)"),
                             schema="CREATE TABLE settings(key, value, extra)")[0])
    seed("foreign", made(lambda db: db.execute("INSERT INTO scores VALUES('Player_Gems', 9)"),
                         schema="CREATE TABLE scores(name, points)")[0])
    seed("cut-short", file[:700])
    seed("broken-header", bytes(100) + file[100:])
    seed("empty", b"")


if __name__ == "__main__":
    main()
