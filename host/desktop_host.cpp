// Desktop host services.
