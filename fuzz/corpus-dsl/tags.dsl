слово
	[trn][p]сущ.[/p] [lang id=1033]word[/lang][/trn] [*]опц[/*] [ref]дом[/ref] <<кот>> [s]a.wav[/s] [']у[/'] [!trs]t[/!trs] [com]c[/com] [url]u[/url] [u]под[/u]
