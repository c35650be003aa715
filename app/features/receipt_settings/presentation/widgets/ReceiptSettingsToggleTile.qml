import app

// A switch row of the receipt settings.
ToggleTile {}
