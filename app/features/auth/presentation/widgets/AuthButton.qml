import app.core

// The primary button of the signed-out forms.
RaisedButton {}
