import app.core

// A folding card of the receipt settings' wide layout.
CollapsibleSection {}
