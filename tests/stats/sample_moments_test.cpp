// placeholder: filled by its work in progress
