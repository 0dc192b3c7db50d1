// Keeps the game library non-empty while screens are being added.
