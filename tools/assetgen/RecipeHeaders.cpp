// Gives the recipe programs' shared precompiled headers a home; nothing else lives here.
