import app.core

// A switch row of the receipt settings.
ToggleTile {}
