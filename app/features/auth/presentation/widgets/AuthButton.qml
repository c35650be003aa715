import app

// The primary button of the signed-out forms.
RaisedButton {}
